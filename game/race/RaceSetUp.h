#pragma once

#include <optional>
#include <string>

// What each race level is raced with: the player's vehicle and the opponents.
namespace race {

// The vehicle numbers a race level past the named ones draws from.
inline constexpr int kDrawnVehicles[] = {1, 2, 3, 9, 10};

struct RaceSetUp {
    int vehicle = 0;                           // 0: drawn from kDrawnVehicles
    std::optional<std::string> playerVehicle;  // written to "PlayerVehicle"; unset keeps the last value
    int opponents = 3;
};

RaceSetUp RaceSetUpOf(int raceLevel);

// A race level outside 1 to the last is played as the nearest one: NearestRaceLevel says which, and
// PlayableRaceLevel also writes one error line for it.
int NearestRaceLevel(int raceLevel);
int PlayableRaceLevel(int raceLevel);

// The vehicle resource names of the ten vehicles, by number (1 to 10), as the racing kit loads them.
std::string RaceVehicleName(int vehicle);

}  // namespace race
