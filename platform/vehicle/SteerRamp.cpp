#include "platform/vehicle/SteerRamp.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"

namespace platform::vehicle {
namespace {

// Centre to full lock: quick at parking speeds, slow at speed, where the same lock turns much faster.
constexpr float kStillSeconds = 0.3f;
constexpr float kFastSeconds = 1.6f;
constexpr float kFastKmh = 80;
constexpr float kReturnShare = 0.5f;

}  // namespace

float RampSteer(float current, float target, float speedKmh, float dt) {
    if (!std::isfinite(target) || !std::isfinite(current) || !(dt > 0))
        return std::isfinite(current) ? current : 0.0f;
    target = std::clamp(target, -1.0f, 1.0f);
    const float speed = std::isfinite(speedKmh) ? std::abs(speedKmh) : 0.0f;
    const float seconds = std::lerp(kStillSeconds, kFastSeconds, std::clamp(speed / kFastKmh, 0.0f, 1.0f));
    const float inRate = 1.0f / seconds;
    const float returnRate = inRate / kReturnShare;
    // Towards the centre first, at the return rate: up to the target, or to the centre when the target
    // lies on the other side.
    const bool crossing = current * target < 0;
    if (crossing || std::abs(target) < std::abs(current)) {
        const float stop = crossing ? 0.0f : target;
        const float needed = std::abs(current - stop) / returnRate;
        if (needed >= dt)
            return engine::math::MoveTowards(current, stop, returnRate * dt);
        current = stop;
        dt -= needed;
    }
    return engine::math::MoveTowards(current, target, inRate * dt);
}

}  // namespace platform::vehicle
