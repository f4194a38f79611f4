#pragma once

#include <string>

namespace platform::racing {

// The stored keys the kit reads and writes: the game writes the set-up before the race manager wakes.
namespace keys {
inline constexpr const char* PlayerName = "PlayerName";
inline constexpr const char* RaceType = "RaceType";
inline constexpr const char* Laps = "Laps";
inline constexpr const char* PlayerVehicle = "PlayerVehicle";
inline constexpr const char* Opponents = "Opponents";
inline constexpr const char* AiDifficulty = "AiDifficulty";
}  // namespace keys

inline constexpr const char* kCircuitRace = "Circuit";
inline constexpr const char* kPlayerVehiclesFolder = "PlayerVehicles/";
inline constexpr int kMostOpponents = 3;
inline constexpr int kMostDifficulty = 5;

struct RaceSettings {
    std::string playerName;
    std::string raceType;
    std::string playerVehicleResource;  // "PlayerVehicles/" + the stored name
    int laps = 1;
    int racers = 2;      // the opponents and the player
    int difficulty = 0;  // 0 is the default pace
};

// Reads the player's name, writes the race type and lap count of a circuit race, and loads the set-up
// back. Out-of-range values are brought into range with one error line each, so a bad save still races.
RaceSettings LoadRaceSettings();

}  // namespace platform::racing
