/*
 * Walks a character by stepping a WalkerModel in the physics world and lending its body to the
 * object's Rigidbody. Enabling builds the walker from the transform; disabling or destroying takes
 * the body back and deletes the walker. Each fixed step gathers the axes and the camera yaw,
 * passes them through a hook, steps the walker and sends it home after a fall. The walker is
 * placed by its feet, the object by its middle, so positions shift by half the height between
 * them.
 */
#include "platform/vehicle/OnFootCharacter.h"

#include <cmath>

#include "engine/math/PortableMath.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "platform/touch_input/TouchInput.h"
#include "platform/vehicle/VehicleController.h"

namespace platform::vehicle {
namespace {

engine::Vector3 HalfHeight(const WalkerSettings& settings) {
    return engine::Vector3::Up() * (settings.height / 2);
}

}  // namespace

void OnFootCharacter::Awake() {
    if (Body() == nullptr)
        gameObject()->AddComponent<engine::Rigidbody>();
    home_ = transform().Position() - HalfHeight(settings);
    const engine::Vector3 forward = transform().Forward();
    homeHeading_ = engine::math::Atan2(forward.x, forward.z) * SIMD_DEGS_PER_RAD;
}

void OnFootCharacter::OnEnable() {
    const engine::Vector3 feet = transform().Position() - HalfHeight(settings);
    walker_ = std::make_unique<WalkerModel>(engine::Physics::NativeWorld(), engine::ToBullet(feet), settings);
    const engine::Vector3 forward = transform().Forward();
    walker_->Teleport(engine::ToBullet(feet), engine::math::Atan2(forward.x, forward.z));
    if (engine::Rigidbody* body = Body())
        body->AdoptNativeBody(walker_->Body());
}

void OnFootCharacter::OnDisable() {
    ReleaseWalker();
}

void OnFootCharacter::OnDestroy() {
    ReleaseWalker();
}

void OnFootCharacter::ReleaseWalker() {
    if (!walker_)
        return;
    // The Rigidbody lets go first, or it would still refer to the body of a walker already
    // deleted.
    if (engine::Rigidbody* body = Body())
        body->AdoptNativeBody(nullptr);
    walker_.reset();
}

void OnFootCharacter::FixedUpdate() {
    if (!walker_)
        return;
    WalkControls controls{0, 0, CameraYaw()};
    if (readsInput_) {
        controls.horizontal = touch_input::TouchInput::GetAxis(touch_input::kHorizontalAxis);
        controls.vertical = touch_input::TouchInput::GetAxis(touch_input::kVerticalAxis);
    }
    // Runs before the controls are applied, so what the hook leaves in them is what the walker
    // gets. With input off the hook still runs, but only the yaw is taken from the result.
    if (const auto& exchange = VehicleHooks::Current().walkControls)
        exchange(*this, controls);
    if (readsInput_)
        walker_->SetMoveInput(controls.horizontal, controls.vertical);
    cameraYaw_ = controls.cameraYaw;
    walker_->SetCameraYaw(cameraYaw_);
    walker_->Step(engine::Time::FixedDeltaTime());
    // Not a placement from outside: a replay meets the same fall and puts itself back the same way.
    if (walker_->Position().y() < fallLimit)
        Place(home_, homeHeading_);
}

float OnFootCharacter::CameraYaw() const {
    engine::GameObject* camera = cameraObject.Get();
    if (camera == nullptr)
        return 0;  // world axes
    const engine::Vector3 forward = camera->transform().Forward();
    // Looking almost straight up or down leaves no usable heading, so the yaw of the last step
    // stands.
    if (std::abs(forward.x) + std::abs(forward.z) < 1e-4f)
        return cameraYaw_;
    return engine::math::Atan2(forward.x, forward.z);
}

void OnFootCharacter::SetReadsInput(bool reads) {
    readsInput_ = reads;
    // FixedUpdate no longer sets the move input once reading is off, so the last one has to be
    // cleared here.
    if (!reads && walker_)
        walker_->SetMoveInput(0, 0);
}

void OnFootCharacter::Teleport(engine::Vector3 feet, float headingDegrees) {
    if (!engine::math::IsFinite(feet) || !std::isfinite(headingDegrees))
        return;
    // Called after the finite check and before the move. The return home after a fall goes
    // straight to Place and does not come through here.
    if (const auto& placed = VehicleHooks::Current().walkerPlaced)
        placed(*this, feet, headingDegrees);
    Place(feet, headingDegrees);
}

// Moves the transform and the walker together: with a height of 1.8, feet at 0 put the origin at
// 0.9. Without a walker only the transform moves, and OnEnable builds the next walker from it.
void OnFootCharacter::Place(engine::Vector3 feet, float headingDegrees) {
    transform().SetPositionAndRotation(feet + HalfHeight(settings),
                                       engine::Quaternion::Euler(0, headingDegrees, 0));
    if (walker_)
        walker_->Teleport(engine::ToBullet(feet), headingDegrees * SIMD_RADS_PER_DEG);
}

engine::Vector3 OnFootCharacter::Feet() const {
    return walker_ ? engine::FromBullet(walker_->Position()) : transform().Position() - HalfHeight(settings);
}

engine::Rigidbody* OnFootCharacter::Body() const {
    return GetComponent<engine::Rigidbody>();
}

}  // namespace platform::vehicle
