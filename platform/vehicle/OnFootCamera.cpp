/*
 * Turns drag input into a heading and a pitch and lets the follow rig place the camera from them.
 * Each late update reads the drag first, then hands the rig a target made of the character's feet
 * and the camera's own heading, and copies the resulting pose to this object. The heading is kept
 * here, the pitch inside the rig.
 */
#include "platform/vehicle/OnFootCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/math/PortableMath.h"
#include "engine/physics/BulletConvert.h"
#include "platform/touch_input/TouchInput.h"
#include "platform/vehicle/OnFootCharacter.h"

namespace platform::vehicle {

void OnFootCamera::Awake() {
    rig_ = FollowCameraRig(settings);
}

void OnFootCamera::SetTarget(OnFootCharacter* character) {
    target_ = character;
    if (character != nullptr) {
        const engine::Vector3 forward = character->transform().Forward();
        SetHeading(engine::math::Atan2(forward.x, forward.z) * SIMD_DEGS_PER_RAD);
    }
    rig_.Snap();
}

void OnFootCamera::SetHeading(float degrees) {
    // Wraps into -180..180, so 190 becomes -170; a value that is not finite leaves the old
    // heading.
    if (std::isfinite(degrees))
        heading_ = std::remainder(degrees, 360.0f);
}

void OnFootCamera::LateUpdate() {
    OnFootCharacter* character = target_.Get();
    if (character == nullptr)
        return;
    ReadDrag();
    const btTransform target(btQuaternion(btVector3(0, 1, 0), heading_ * SIMD_RADS_PER_DEG),
                             engine::ToBullet(character->Feet()));
    const CameraPose& pose = rig_.Update(target, 0, engine::Time::DeltaTime());
    transform().SetPositionAndRotation(engine::FromBullet(pose.position), engine::FromBullet(pose.rotation));
}

// Dragging right turns the view right, which is a larger heading (the world is left-handed: +Z's right
// is +X); dragging up looks up, which lowers the camera.
void OnFootCamera::ReadDrag() {
    const float x = touch_input::TouchInput::GetAxis(touch_input::kMouseXAxis);
    const float y = touch_input::TouchInput::GetAxis(touch_input::kMouseYAxis);
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    SetHeading(heading_ + x * turnDegreesPerUnit);
    // From pitch 15, a drag of 2 at 2 degrees per unit gives 11. The min and max keep the clamp's
    // bounds in order even when the two limits are set the wrong way round.
    const float pitch =
        std::clamp(rig_.Pitch() - y * tiltDegreesPerUnit, std::min(minimumPitch, maximumPitch),
                   std::max(minimumPitch, maximumPitch));
    rig_.SetPitch(pitch);
}

}  // namespace platform::vehicle
