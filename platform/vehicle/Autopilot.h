#pragma once

#include <LinearMath/btVector3.h>

#include <vector>

namespace platform::vehicle {

class VehicleModel;

struct PathPoint {
    btVector3 position{0, 0, 0};
    float speedKmh = 60;  // speed to hold from this point to the next
    bool boost = false;   // boost on the way from this point to the next
};

// The controls a step of the autopilot sets on the vehicle.
struct AutopilotControls {
    float steer = 0;
    float throttle = 0;
    float brake = 0;
    float boost = 0;
};

struct AutopilotSettings {
    float minLookAhead = 6;         // metres
    float lookAheadTime = 0.5f;     // seconds of travel added to the look-ahead
    float throttleGain = 0.1f;      // throttle per km/h below the target
    float brakeGain = 0.05f;        // brake per km/h above the target and margin
    float brakeMargin = 4;          // km/h over the target tolerated before braking
    float plannedDeceleration = 5;  // m/s^2 assumed when slowing for a slower point ahead
    float lateralGrip = 25;         // m/s^2: no arc sharper than the tyres hold at the speed driven
    float yawDamping = 0.15f;       // wheel radians per radian/second the body turns off the arc's rate
};

// Drives a VehicleModel along a path of points, holding each point's speed.
//
// Contract: the vehicle outlives the autopilot and keeps player control on. Call Step once per
// fixed step, before the vehicle's Step. The path is followed on the ground plane (heights are
// ignored, so jumps and ramps need no special points).
//
// The first step, every Rejoin() and every step after the car was moved further than it can drive
// find the leg from where the car stands and which way it faces, over the whole path: after a respawn
// or a hand-back, the leg driven last says nothing about where the car is. Between those, it moves on
// leg by leg.
//
// Finished() is true once the car has passed the last point: it has crossed the line through
// the last point square to the last leg. From then on the autopilot brakes to a stop.
// A path of fewer than two points is refused with one error line; the autopilot then does nothing.
class Autopilot {
  public:
    Autopilot(VehicleModel& vehicle, std::vector<PathPoint> path, AutopilotSettings settings = {});

    bool Valid() const { return valid_; }
    bool Finished() const { return finished_; }
    // The leg being driven: from point Leg() to point Leg() + 1.
    int Leg() const { return static_cast<int>(leg_); }
    float TargetSpeed() const { return targetSpeed_; }
    // Drives this far to the left of the path (negative: to the right), as when passing another car.
    void SetLateralOffset(float metres) { lateralOffset_ = metres; }
    // Holds this share of every point's speed, as a driver more careful (below 1) than the path.
    void SetSpeedScale(float scale) { speedScale_ = scale; }

    // Finds the leg again at the next step, as when engaged anew.
    void Rejoin() { rejoin_ = true; }

    // One step: works out the controls and sets them on the vehicle.
    void Step();
    // The same step, leaving the vehicle's controls alone: for a driver who reads the line and adds
    // delays and errors of its own before it moves its controls.
    AutopilotControls Plan();

  private:
    void Locate(const btVector3& position);
    float Progress(size_t leg, const btVector3& position) const;
    void Advance(const btVector3& position);
    btVector3 LookAheadPoint(const btVector3& position, float distance) const;
    btVector3 LegLeft() const;
    float SpeedTarget(const btVector3& position) const;
    // The pure-pursuit arc through the look-ahead point, in the car's frame.
    struct Arc {
        float curvature = 0;  // 1/metres, to the left
        bool behind = false;  // the point lies behind the car
    };
    Arc ArcTowards(const btVector3& position, const btVector3& target) const;
    float SteerAlong(const Arc& arc, float speedKmh) const;
    AutopilotControls Drive(float steer, float speedKmh, float target, bool boost) const;

    VehicleModel& vehicle_;
    std::vector<PathPoint> path_;
    AutopilotSettings settings_;
    bool valid_ = false;
    bool finished_ = false;
    size_t leg_ = 0;
    bool rejoin_ = true;
    btVector3 lastPosition_{0, 0, 0};
    float targetSpeed_ = 0;
    float lateralOffset_ = 0;
    float speedScale_ = 1;
};

}  // namespace platform::vehicle
