#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"
#include "platform/vehicle/FollowCameraRig.h"

namespace engine {
class Camera;
}

namespace platform::vehicle {

class VehicleController;

// The vehicle camera: follows its target car behind and above with smoothing. The camera that renders
// sits on the first child of this object's first child (a pivot, then the lens), so effects can shake
// the lens without fighting the follow motion.
class FollowCamera : public engine::Behaviour {
  public:
    // Side views: `MM` turns the view 230 degrees around the vehicle, `jump` 90 degrees; either uses the
    // jump field-of-view range.
    bool MM = false;
    bool jump = false;
    // Eases the field of view towards 120 degrees while set (nitro).
    bool nitroView = false;
    // Third-person pitch, degrees down from level.
    float pitch = 12.0f;

    void SetTargetCar(VehicleController* car);
    VehicleController* targetCar() const { return target_.Get(); }

    void LateUpdate() override;

    // The camera that renders (first child of the first child), or null.
    engine::Camera* Lens() const;

  private:
    engine::Ref<VehicleController> target_;
    FollowCameraRig rig_;
};

}  // namespace platform::vehicle
