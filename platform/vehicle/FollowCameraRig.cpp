#include "platform/vehicle/FollowCameraRig.h"

#include <LinearMath/btMatrix3x3.h>

#include <algorithm>
#include <cmath>

#include "engine/math/PortableMath.h"

namespace platform::vehicle {

namespace {

const btVector3 kWorldUp(0, 1, 0);
constexpr float kMMTurnDegrees = 230;
constexpr float kJumpTurnDegrees = 90;
constexpr float kMaxPitchDegrees = 89;

// Exponential smoothing: the share of the gap closed in dt. Closing it in two steps of dt/2
// leaves the same gap as one step of dt, so the result does not depend on the frame rate.
float Blend(float rate, double dt) {
    return static_cast<float>(1 - engine::math::Exp(-static_cast<double>(rate) * dt));
}

float WrapAngle(float radians) {
    return std::remainder(radians, SIMD_2_PI);
}

bool Finite(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    const btQuaternion q = t.getRotation();
    return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(q.x()) &&
           std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}

btQuaternion LookRotation(const btVector3& direction) {
    if (direction.length2() < 1e-8f) {
        return btQuaternion::getIdentity();
    }
    const btVector3 forward = direction.normalized();
    btVector3 side = kWorldUp.cross(forward);
    if (side.length2() < 1e-8f) {
        side = btVector3(1, 0, 0);  // looking straight up or down: any side will do
    }
    side.normalize();
    const btVector3 up = forward.cross(side);
    const btMatrix3x3 basis(side.x(), up.x(), forward.x(), side.y(), up.y(), forward.y(), side.z(), up.z(),
                            forward.z());
    btQuaternion rotation;
    basis.getRotation(rotation);
    return rotation;
}

}  // namespace

FollowCameraRig::FollowCameraRig(FollowCameraSettings settings) : settings_(settings) {
    SetPitch(settings.pitchDegrees);
}

void FollowCameraRig::SetPitch(float degrees) {
    if (std::isfinite(degrees)) {
        settings_.pitchDegrees = std::clamp(degrees, -kMaxPitchDegrees, kMaxPitchDegrees);
    }
}

float FollowCameraRig::ViewTurnDegrees() const {
    if (mm_) {
        return kMMTurnDegrees;
    }
    return jump_ ? kJumpTurnDegrees : 0;
}

float FollowCameraRig::FieldOfViewGoal(float speedKmh) const {
    if (nitro_) {
        return settings_.nitroFieldOfView;
    }
    const bool sideView = mm_ || jump_;
    const float low = sideView ? settings_.jumpFieldOfViewMin : settings_.fieldOfViewMin;
    const float high = sideView ? settings_.jumpFieldOfViewMax : settings_.fieldOfViewMax;
    const float speed = std::isfinite(speedKmh) ? std::abs(speedKmh) : 0;
    const float share = settings_.fieldOfViewSpeedKmh > 0
                            ? std::clamp(speed / settings_.fieldOfViewSpeedKmh, 0.0f, 1.0f)
                            : 1.0f;
    return low + (high - low) * share;
}

btVector3 FollowCameraRig::Offset(float yaw) const {
    const float pitch = settings_.pitchDegrees * SIMD_RADS_PER_DEG;
    float pitchSine = 0, level = 0, yawSine = 0, yawCosine = 0;
    engine::math::SinCos(pitch, pitchSine, level);
    engine::math::SinCos(yaw, yawSine, yawCosine);
    return btVector3(yawSine * level, pitchSine, yawCosine * level) * settings_.distance;
}

const CameraPose& FollowCameraRig::Update(const btTransform& target, float speedKmh, double dt) {
    if (!Finite(target)) {
        return pose_;
    }
    if (!std::isfinite(dt) || dt < 0) {
        dt = 0;
    }
    btVector3 forward = target.getBasis().getColumn(2);
    forward.setY(0);
    // A target pointing straight up or down has no heading: keep the bearing it had.
    const float heading =
        forward.length2() > 1e-6f ? engine::math::Atan2(forward.x(), forward.z()) : yaw_ - SIMD_PI;
    const float goalYaw = WrapAngle(heading + SIMD_PI + ViewTurnDegrees() * SIMD_RADS_PER_DEG);
    const btVector3 pivot = target.getOrigin() + kWorldUp * settings_.lookHeight;
    const float fieldOfView = FieldOfViewGoal(speedKmh);
    if (!placed_) {
        yaw_ = goalYaw;
        pose_.lookAt = pivot;
        pose_.fieldOfView = fieldOfView;
        placed_ = true;
    } else {
        // Each part eases towards its own goal and none chases a moving one, so a step change
        // of the target gives the same pose after the same time at any frame rate.
        yaw_ = WrapAngle(yaw_ + WrapAngle(goalYaw - yaw_) * Blend(settings_.yawRate, dt));
        pose_.lookAt += (pivot - pose_.lookAt) * Blend(settings_.positionRate, dt);
        pose_.fieldOfView += (fieldOfView - pose_.fieldOfView) * Blend(settings_.fieldOfViewRate, dt);
    }
    pose_.position = pose_.lookAt + Offset(yaw_);
    pose_.rotation = LookRotation(-Offset(yaw_));
    return pose_;
}

}  // namespace platform::vehicle
