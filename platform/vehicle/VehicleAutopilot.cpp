/*
 * Runs an Autopilot on a vehicle from a callback the controller calls before its step. Take
 * installs that callback and marks the controller as driven; Release undoes both and zeroes the
 * controls. The pilot itself is built late, in StepPilot, because it is bound to one vehicle model
 * and must be replaced when that model changes. Driving needs the switch on, a path set and the
 * component active, in whichever order these come about.
 */
#include "platform/vehicle/VehicleAutopilot.h"

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "platform/vehicle/VehicleController.h"

namespace platform::vehicle {
namespace {

bool Finite(const PathPoint& point) {
    const btVector3& p = point.position;
    return std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z()) &&
           std::isfinite(point.speedKmh);
}

}  // namespace

bool VehicleAutopilot::SetPath(std::vector<PathPoint> points) {
    if (points.size() < 2) {
        engine::Log::Error("Autopilot path has " + std::to_string(points.size()) +
                           " point(s); it needs at least 2");
        return false;
    }
    // Every point is checked before anything is stored, so a refused path leaves the current path
    // and pilot running.
    for (size_t i = 0; i < points.size(); ++i) {
        if (!Finite(points[i])) {
            engine::Log::Error("Autopilot path point " + std::to_string(i) + " is not a finite number");
            return false;
        }
    }
    path_ = std::move(points);
    // The old pilot holds its own copy of the old path; dropping it makes the next step build one
    // with the new points.
    pilot_.reset();
    pilotModel_ = nullptr;
    if (Drives())
        Take();
    return true;
}

void VehicleAutopilot::SetDriving(bool driving) {
    driving_ = driving;
    if (Drives()) {
        Take();
    } else {
        Release();
    }
}

void VehicleAutopilot::OnEnable() {
    if (Drives())
        Take();
}

// Dropping the pilot also resets Finished to false and Leg to 0. SetDriving(false) keeps it, so
// both still report the last drive.
void VehicleAutopilot::OnDisable() {
    Release();
    pilot_.reset();
    pilotModel_ = nullptr;
}

void VehicleAutopilot::StepPilot() {
    if (!Drives())
        return;
    // Steers the vehicle taken, not the one `vehicle` names now; a change there counts from the
    // next Take.
    VehicleController* controller = taken_.Get();
    if (controller == nullptr)
        return;
    VehicleModel* model = controller->Model();
    if (model == nullptr) {
        pilot_.reset();  // hidden: its model is gone, a new one comes when it is shown
        pilotModel_ = nullptr;
        return;
    }
    if (model != pilotModel_) {
        pilot_ = std::make_unique<Autopilot>(*model, path_, settings);
        pilotModel_ = model;
    }
    pilot_->Step();
}

bool VehicleAutopilot::Finished() const {
    return pilot_ != nullptr && pilot_->Finished();
}

int VehicleAutopilot::Leg() const {
    return pilot_ != nullptr ? pilot_->Leg() : 0;
}

VehicleController* VehicleAutopilot::Vehicle() const {
    if (VehicleController* assigned = vehicle.Get())
        return assigned;
    return GetComponent<VehicleController>();
}

bool VehicleAutopilot::Drives() const {
    return driving_ && !path_.empty() && IsActiveAndEnabled();
}

// Also follows a change of `vehicle`: the one driven before is handed back first.
void VehicleAutopilot::Take() {
    VehicleController* controller = Vehicle();
    if (controller != taken_.Get())
        Release();
    if (controller == nullptr)
        return;
    // Engaged again: the car may be anywhere by now.
    if (pilot_ != nullptr)
        pilot_->Rejoin();
    controller->SetAutopilotDriving(true);
    // The callback may outlast this component, so it asks a Ref at each call instead of holding a
    // bare pointer.
    engine::Ref<VehicleAutopilot> self(this);
    controller->SetPreStep([self] {
        if (VehicleAutopilot* pilot = self.Get())
            pilot->StepPilot();
    });
    taken_ = controller;
}

void VehicleAutopilot::Release() {
    VehicleController* controller = taken_.Get();
    // Cleared before the hand-back, so a second Release finds nothing to do.
    taken_ = nullptr;
    if (controller == nullptr)
        return;
    controller->SetAutopilotDriving(false);
    controller->SetPreStep(nullptr);
    // Zeroed so the pilot's last throttle, steering, boost or brake is not left set on the
    // vehicle.
    controller->SetThrottle(0);
    controller->SetSteer(0);
    controller->SetBoost(0);
    controller->SetBrake(0);
}

}  // namespace platform::vehicle
