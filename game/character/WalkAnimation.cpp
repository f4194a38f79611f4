/*
 * Swings a walking figure's limbs and moves its chest from code, driven by how fast its body
 * travels over the ground. Update turns the speed into a stride phase and a weight from 0 to 1;
 * PoseLimbs scales the swing by that weight and Breathe fades out as it rises. Both phases are
 * fractions of a cycle, kept below 1.
 */
#include "game/character/WalkAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/PortableMath.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "platform/vehicle/OnFootCharacter.h"

namespace {

constexpr double kTurn = 2 * std::numbers::pi;

void Bend(const engine::Ref<engine::GameObject>& joint, float forwardDegrees) {
    // A limb along -y swings forward under a negative turn about x.
    if (joint)
        joint->transform().SetLocalEulerAngles({-forwardDegrees, 0, 0});
}

}  // namespace

// The rest pose is taken once, and later frames offset from it instead of from the last pose, so
// the figure does not drift.
void WalkAnimation::Start() {
    if (body)
        bodyRest_ = body->transform().LocalPosition();
    if (chest)
        chestRest_ = chest->transform().LocalScale();
}

float WalkAnimation::GroundSpeed() const {
    const platform::vehicle::OnFootCharacter* live = walker.Get();
    const engine::Rigidbody* rigidbody = live != nullptr ? live->Body() : nullptr;
    if (rigidbody == nullptr)
        return 0;
    const engine::Vector3 velocity = rigidbody->velocity();
    // Leaves out vertical speed, so falling does not move the legs.
    return engine::math::Hypot(velocity.x, velocity.z);
}

void WalkAnimation::Update() {
    const auto dt = static_cast<float>(engine::Time::DeltaTime());
    const float speed = GroundSpeed();
    walking_ = speed > standingSpeed;
    // Advances with distance, one cycle per strideMetres, so the steps keep pace with the ground.
    // While the figure stands, the phase waits where it was.
    if (walking_)
        stride_ = std::fmod(stride_ + speed / strideMetres * dt, 1.0);
    const float weight = walking_ ? std::clamp(speed / fullSwingSpeed, 0.0f, 1.0f) : 0.0f;
    PoseLimbs(weight);
    Breathe(weight, dt);
}

void WalkAnimation::PoseLimbs(float weight) {
    // At phase 0 the swing is 0 and side 0's knee is bent most; at 0.25 its hip is fully forward
    // and the knee straight.
    const auto swing = static_cast<float>(engine::math::Sin(kTurn * stride_));
    // The leg coming forward is the one whose swing grows, and it lifts its foot by bending the knee.
    const auto coming = static_cast<float>(engine::math::Cos(kTurn * stride_));
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? 1.0f : -1.0f;
        Bend(sides[side].hip, sign * swing * legSwingDegrees * weight);
        Bend(sides[side].knee, -std::max(0.0f, sign * coming) * kneeBendDegrees * weight);
        // Opposite in sign to the hip, so each arm swings against the leg on its own side.
        Bend(sides[side].shoulder, -sign * swing * armSwingDegrees * weight);
        Bend(sides[side].elbow, elbowBendDegrees * weight);
    }
    // The absolute value lowers the body twice per cycle, each time the legs are furthest apart.
    if (body)
        body->transform().SetLocalPosition(bodyRest_ -
                                           engine::Vector3::Up() * (dipMetres * weight * std::abs(swing)));
}

void WalkAnimation::Breathe(float weight, float dt) {
    // Runs on while walking, when only the depth shrinks, so breathing returns without restarting
    // its cycle.
    breath_ = std::fmod(breath_ + dt / breathSeconds, 1.0);
    if (!chest)
        return;
    // Maps the cosine to 0..1: at phase 0 the chest is at rest, at 0.5 a standing figure reaches
    // the full breathScale.
    const float depth =
        breathScale * (1 - weight) * 0.5f * (1 - static_cast<float>(engine::math::Cos(kTurn * breath_)));
    chest->transform().SetLocalScale(
        engine::Vector3::Scale(chestRest_, {1 + depth, 1 + depth * 0.5f, 1 + depth}));
}
