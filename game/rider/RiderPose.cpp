/*
 * Eases the rider's upper body towards the lean listed for the animator's current controller,
 * looked up by name each frame, then sets the pivots to it.
 */
#include "game/rider/RiderPose.h"

#include <algorithm>

#include "engine/time/Time.h"

void RiderPose::Update() {
    const engine::Animator* live = animator.Get();
    if (live == nullptr || !live->controller)
        return;
    auto target = leanByController.find(live->controller->name);
    if (target == leanByController.end())
        return;
    // The cap per frame: at 90 degrees per second a 0.02 s frame moves 1.8 degrees, and clamping
    // the remaining difference prevents overshoot.
    const float step = degreesPerSecond * static_cast<float>(engine::Time::DeltaTime());
    lean_ += std::clamp(target->second - lean_, -step, step);
    for (const auto& pivot : pivots) {
        if (pivot)
            pivot->transform().SetLocalEulerAngles({lean_, 0, 0});
    }
}
