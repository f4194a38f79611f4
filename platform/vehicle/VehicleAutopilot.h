#pragma once

#include <memory>
#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"
#include "platform/vehicle/Autopilot.h"

namespace platform::vehicle {

class VehicleController;
class VehicleModel;

// Drives a VehicleController along a path of points, each with the speed to hold from it and whether to
// boost. While it drives, the controller ignores the player's axes.
//
// Its inputs reach the vehicle at the start of the vehicle's own physics step (the controller's
// pre-step), so scene order does not matter. The vehicle driven is taken when the autopilot is
// enabled, given a path or switched on; after changing `vehicle`, switch it on again.
class VehicleAutopilot : public engine::Behaviour {
  public:
    // The vehicle driven; null: the controller on this object.
    engine::Ref<VehicleController> vehicle;
    AutopilotSettings settings;

    void OnEnable() override;
    void OnDisable() override;

    // A path of fewer than two points, or with a point that is not a finite number, is refused with one
    // error-log line and the autopilot keeps what it had. A new path is joined where the car stands.
    bool SetPath(std::vector<PathPoint> points);
    const std::vector<PathPoint>& path() const { return path_; }

    // On by default; off hands the vehicle back to the player with its pedals released. On again, it
    // finds its place on the path from where the car is then.
    void SetDriving(bool driving);
    bool driving() const { return driving_; }
    // Past the last point; it then brakes to a stop.
    bool Finished() const;
    // The leg being driven (from point Leg() to Leg() + 1), 0 before the first step.
    int Leg() const;

    VehicleController* Vehicle() const;

  private:
    bool Drives() const;
    void StepPilot();
    void Take();
    void Release();

    std::vector<PathPoint> path_;
    std::unique_ptr<Autopilot> pilot_;
    VehicleModel* pilotModel_ = nullptr;  // the model pilot_ was made for: the vehicle remakes it when shown
    engine::Ref<VehicleController> taken_;
    bool driving_ = true;
};

}  // namespace platform::vehicle
