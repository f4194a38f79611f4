#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"
#include "platform/vehicle/FollowCameraRig.h"

namespace platform::vehicle {

class OnFootCharacter;

// The camera of the player on foot: behind and above the character along its own heading, which the
// drag axes "Mouse X" and "Mouse Y" turn and tilt. It does not swing round when the character turns,
// because the character walks relative to this camera: a camera that chased the walker's back would
// keep turning it.
class OnFootCamera : public engine::Behaviour {
  public:
    FollowCameraSettings settings;    // read when the camera wakes
    float turnDegreesPerUnit = 3.0f;  // heading change per unit of "Mouse X"
    float tiltDegreesPerUnit = 2.0f;  // pitch change per unit of "Mouse Y"
    float minimumPitch = -10.0f;
    float maximumPitch = 60.0f;

    void Awake() override;
    void LateUpdate() override;

    // Looks along the character's facing; the next update places the camera without smoothing.
    void SetTarget(OnFootCharacter* character);
    OnFootCharacter* target() const { return target_.Get(); }
    // Degrees about up the camera looks along (0 along +Z).
    float heading() const { return heading_; }
    void SetHeading(float degrees);
    // After a teleport of the target.
    void Snap() { rig_.Snap(); }

  private:
    void ReadDrag();

    engine::Ref<OnFootCharacter> target_;
    FollowCameraRig rig_;
    float heading_ = 0;
};

}  // namespace platform::vehicle
