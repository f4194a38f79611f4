/*
 * Looks up a race level's vehicle and opponents, and a vehicle's resource name, in fixed tables,
 * and clamps level numbers into the playable range.
 */
#include "game/race/RaceSetUp.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/core/Numbering.h"

namespace race {

RaceSetUp RaceSetUpOf(int raceLevel) {
    if (raceLevel == 1)
        return {1, "Volkswagen-LessDoughNut", 1};
    if (raceLevel == 2 || raceLevel == 3)
        return {2, "Hot Wheel", 2};
    if (raceLevel == 4 || raceLevel == 5)
        return {3, "Hestrel", 2};
    if (raceLevel >= 6 && raceLevel <= 8)
        return {9, "Quad Bike", 3};
    // Levels from 9 up land here, but so does 0 or less, as nothing is clamped here.
    return {0, std::nullopt, 3};
}

int NearestRaceLevel(int raceLevel) {
    return std::clamp(raceLevel, 1, core::RaceLevelCount);
}

int PlayableRaceLevel(int raceLevel) {
    const int playable = NearestRaceLevel(raceLevel);
    // An in-range level comes back unchanged, so a difference means it was clamped, as 0 to 1.
    if (playable != raceLevel)
        engine::Log::Error("race level " + std::to_string(raceLevel) +
                           " does not exist; playing race level " + std::to_string(playable));
    return playable;
}

std::string RaceVehicleName(int vehicle) {
    static constexpr const char* kNames[core::VehicleCount] = {
        "Volkswagen-LessDoughNut", "Hot Wheel", "Hestrel",   "Pickup",   "Muscle", "Rally",
        "Monster Truck",           "Buggy",     "Quad Bike", "Supercar",
    };
    // Vehicle 9 reads kNames[8], "Quad Bike"; 0 or 11 gives an empty name.
    return vehicle >= 1 && vehicle <= core::VehicleCount ? kNames[vehicle - 1] : std::string();
}

}  // namespace race
