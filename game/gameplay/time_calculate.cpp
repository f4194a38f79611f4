/*
 * Adds up frame time from Start until the manager reports the race ended, and publishes the
 * formatted result both to an optional label and to the class-wide total_time. Without a manager
 * the clock keeps running.
 */
#include "game/gameplay/time_calculate.h"

#include <cmath>
#include <cstdio>

#include "engine/time/Time.h"
#include "game/gameplay/GameManager.h"

void time_calculate::Start() {
    lapTimeCounter = 0.0f;
}

void time_calculate::Update() {
    const GameManager* manager = GameManager::instance.Value().Get();
    if (manager != nullptr && manager->is_race_end)
        return;
    lapTimeCounter += static_cast<float>(engine::Time::DeltaTime());
    const std::string text = FormatTime(lapTimeCounter);
    if (currentLapTime_Text)
        currentLapTime_Text->text = text;
    total_time = text;
}

std::string time_calculate::FormatTime(float seconds) {
    // Counted in whole hundredths; the small margin keeps 83.45, which a float holds as 83.4499969,
    // from reading one hundredth short.
    const double clamped = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
    // For 83.45 this gives 8345, which splits into 8345 / 6000 = 1 minute, 83 % 60 = 23 seconds
    // and 45 hundredths. Minutes do not roll over into hours, so 3600 seconds read 60:00:00.
    const long long hundredths = static_cast<long long>(std::floor(clamped * 100.0 + 1e-3));
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", hundredths / 6000, hundredths / 100 % 60,
                  hundredths % 100);
    return text;
}
