#include "game/rewards/magnetTimer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/time/Time.h"

namespace {

// Minutes and two-digit seconds, both rounded down: 9.4 seconds read "0:09".
std::string MinutesAndSeconds(double remaining) {
    const double minutes = std::floor(remaining / 60.0);
    const double seconds = std::floor(remaining - minutes * 60.0);
    char text[32];
    std::snprintf(text, sizeof text, "%.0f:%02.0f", minutes, seconds);
    return text;
}

}  // namespace

void magnetTimer::Start() {
    stopTimer = false;
    startedAt_ = engine::Time::GameTime();
    if (timerSlider) {
        timerSlider->maxValue = gameTime;
        timerSlider->SetValue(gameTime);
    }
}

void magnetTimer::Update() {
    const double remaining = gameTime - (engine::Time::GameTime() - startedAt_);
    if (remaining <= 0) {
        stopTimer = true;
        return;
    }
    if (stopTimer)
        return;
    if (timerText)
        timerText->text = MinutesAndSeconds(remaining);
    if (timerSlider)
        timerSlider->SetValue(static_cast<float>(remaining));
}
