#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "platform/vehicle/Autopilot.h"

namespace platform::racing {

// One point of a closed race line: where it lies and the speed a driver holds from it to the next.
struct TrackPoint {
    engine::Vector3 position;
    float speedKmh = 80;
    bool boost = false;
    float width = 0;  // of the road from here to the next point; 0 leaves no room to pass
};

// A closed line round a circuit, with distances measured from its first point (the finish line).
// Contract: at least three points, all finite, no two in a row at the same place; the last point joins
// the first. Distances past the length wrap round.
class RaceTrack {
  public:
    RaceTrack() = default;
    explicit RaceTrack(std::vector<TrackPoint> points);

    bool Valid() const { return points_.size() >= 3; }
    float Length() const { return length_; }
    const std::vector<TrackPoint>& Points() const { return points_; }

    // The point on the line at a distance, and the direction the line runs there.
    engine::Vector3 PositionAt(float distance) const;
    engine::Vector3 DirectionAt(float distance) const;
    float SpeedAt(float distance) const;
    float WidthAt(float distance) const;

    // The nearest place on the line to a position (ground plane), searched on the legs round `hint`:
    // the leg index and the distance of that place, in [0, Length()).
    struct Place {
        size_t leg = 0;
        float distance = 0;
        float offset = 0;  // how far off the line, metres
    };
    Place Locate(engine::Vector3 position, size_t hint) const;
    Place LocateAnywhere(engine::Vector3 position) const;

    // An autopilot path along the line from one distance to another (the second may be past one lap),
    // each speed scaled by `pace`.
    std::vector<vehicle::PathPoint> DrivingPath(float from, float to, float pace) const;
    // As DrivingPath, slowing to a crawl by `to`: the run-out after the finish.
    std::vector<vehicle::PathPoint> StoppingPath(float from, float to, float pace) const;

  private:
    size_t LegAt(float distance) const;
    float LegLength(size_t leg) const;
    float Wrap(float distance) const;
    Place OnLeg(size_t leg, engine::Vector3 position) const;

    std::vector<TrackPoint> points_;
    std::vector<float> starts_;  // distance at which each leg begins
    float length_ = 0;
};

// How far a racer has gone along a track since the start: unwrapped, so a lap adds the track's length
// and a racer behind the line starts below zero. Fed with the racer's position every physics step.
class LapProgress {
  public:
    LapProgress() = default;
    LapProgress(const RaceTrack& track, engine::Vector3 start);

    void Update(const RaceTrack& track, engine::Vector3 position);
    // After a car is moved along the line, further than a step's search reaches: it is on the line at
    // `covered`.
    void MoveTo(const RaceTrack& track, engine::Vector3 position, float covered);
    float Covered() const { return covered_; }
    size_t Leg() const { return leg_; }
    float Offset() const { return offset_; }

  private:
    size_t leg_ = 0;
    float along_ = 0;  // wrapped distance of the last place
    float covered_ = 0;
    float offset_ = 0;
};

}  // namespace platform::racing
