/*
 * Derives the remaining seconds from the start time each frame instead of subtracting frame times:
 * with gameTime 10, 4 seconds in leaves 6.
 */
#include "game/rewards/magnetTimer.h"

#include "engine/time/Time.h"
#include "game/gameplay/CountdownDisplay.h"

void magnetTimer::Start() {
    stopTimer = false;
    startedAt_ = engine::Time::GameTime();
    if (timerSlider) {
        timerSlider->maxValue = gameTime;
        timerSlider->SetValue(gameTime);
    }
}

void magnetTimer::Update() {
    gameplay::ShowCountdown(gameTime - (engine::Time::GameTime() - startedAt_), stopTimer, timerText.Get(),
                            timerSlider.Get());
}
