/*
 * The first Update after a showing restarts the count before drawing it, so no stale time appears.
 */
#include "game/rewards/magnetTimer.h"

#include "engine/time/Time.h"
#include "game/gameplay/CountdownDisplay.h"

void magnetTimer::Restart() {
    restart_ = false;
    stopTimer = false;
    startedAt_ = engine::Time::GameTime();
    if (timerSlider) {
        timerSlider->maxValue = gameTime;
        timerSlider->SetValue(gameTime);
    }
}

void magnetTimer::Update() {
    if (restart_)
        Restart();
    // With gameTime 10 and a start at 42, game time 45 passes 7 seconds left.
    gameplay::ShowCountdown(gameTime - (engine::Time::GameTime() - startedAt_), stopTimer, timerText.Get(),
                            timerSlider.Get());
}
