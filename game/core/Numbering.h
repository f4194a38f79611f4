#pragma once

// The numbering rules that the menu, the gameplay scene and the rewards share.
namespace core {

// Values of "mode_is".
inline constexpr int CareerMode = 0;
inline constexpr int RaceMode = 1;

// How many of each the game has. Career levels past the last ramp reuse the ramps in turn; the level
// panel shows CareerLevelCount levels, but completing the last of them still opens the next.
inline constexpr int VehicleCount = 10;
inline constexpr int RampCount = 20;
inline constexpr int CareerLevelCount = 60;
inline constexpr int RaceLevelCount = 20;

// A stored level of 0 or below (an absent key, say) is played as level 1.
constexpr int PlayedCareerLevel(int storedLevel) {
    return storedLevel <= 0 ? 1 : storedLevel;
}

// Level n is played on ramp n up to RampCount, then on ((n - 1) mod RampCount) + 1.
constexpr int RampOfLevel(int storedLevel) {
    return (PlayedCareerLevel(storedLevel) - 1) % RampCount + 1;
}

// Vehicles are numbered from 1; lists of vehicles (and children of the vehicle holder) from 0.
constexpr int VehicleIndex(int vehicleNumber) {
    return vehicleNumber - 1;
}

}  // namespace core
