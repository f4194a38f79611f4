/*
 * Turns the stored set-up keys into one RaceSettings value, pulling out-of-range numbers to the
 * nearest bound instead of refusing the race.
 */
#include "platform/racing/RaceSettings.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

namespace platform::racing {
namespace {

// Both bounds are inclusive, and low must not exceed high, as std::clamp requires.
int InRange(const char* key, int value, int low, int high) {
    if (value >= low && value <= high)
        return value;
    const int kept = std::clamp(value, low, high);
    engine::Log::Error(std::string(key) + " " + std::to_string(value) + " is outside " + std::to_string(low) +
                       " to " + std::to_string(high) + "; racing with " + std::to_string(kept));
    return kept;
}

}  // namespace

RaceSettings LoadRaceSettings() {
    using engine::Prefs;
    RaceSettings settings;
    settings.playerName = Prefs::GetString(keys::PlayerName);
    // Written ahead of the reads of the same keys below, so a race type or lap count left from
    // earlier does not reach the settings.
    Prefs::SetString(keys::RaceType, kCircuitRace);
    Prefs::SetInt(keys::Laps, 1);
    settings.playerVehicleResource = kPlayerVehiclesFolder + Prefs::GetString(keys::PlayerVehicle);
    settings.laps = InRange(keys::Laps, Prefs::GetInt(keys::Laps), 1, 1);
    // The player is added after the clamp: a stored 5 becomes 3 opponents and 4 racers, a stored 0
    // gives 2 racers.
    settings.racers = InRange(keys::Opponents, Prefs::GetInt(keys::Opponents), 1, kMostOpponents) + 1;
    settings.difficulty = InRange(keys::AiDifficulty, Prefs::GetInt(keys::AiDifficulty), 0, kMostDifficulty);
    settings.raceType = Prefs::GetString(keys::RaceType);
    return settings;
}

}  // namespace platform::racing
