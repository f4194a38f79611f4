/*
 * Runs one timer over sweep plus pause, from which the band's position and visibility are derived.
 */
#include "platform/ui_effects/ShineEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

namespace platform::ui_effects {
namespace {

float NonNegative(float seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
}

}  // namespace

float ShineEffect::Cycle() const {
    return NonNegative(duration) + NonNegative(pause);
}

void ShineEffect::Update() {
    const float cycle = Cycle();
    if (cycle <= 0)
        return;
    // The remainder carries over: with a 3 second cycle, 2.9 plus a 0.3 second frame gives 0.2.
    // The check above keeps fmod from dividing by zero.
    elapsed_ = std::fmod(elapsed_ + static_cast<float>(engine::Time::UnscaledDeltaTime()), cycle);
}

float ShineEffect::Position() const {
    const float sweep = NonNegative(duration);
    return sweep > 0 ? std::min(elapsed_ / sweep, 1.0f) : 1.0f;
}

bool ShineEffect::Visible() const {
    return IsActiveAndEnabled() && elapsed_ < NonNegative(duration);
}

}  // namespace platform::ui_effects
