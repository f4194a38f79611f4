#pragma once

// The numbering rules that the menu, the gameplay scene and the rewards share.
namespace core {

// Values of "mode_is".
inline constexpr int CareerMode = 0;
inline constexpr int RaceMode = 1;

// There are twenty ramps; later career levels reuse them in turn.
inline constexpr int RampCount = 20;

// A stored level of 0 or below (an absent key, say) is played as level 1.
constexpr int PlayedCareerLevel(int storedLevel) {
    return storedLevel <= 0 ? 1 : storedLevel;
}

// Level n is played on ramp n up to 20, then on ((n - 1) mod 20) + 1.
constexpr int RampOfLevel(int storedLevel) {
    return (PlayedCareerLevel(storedLevel) - 1) % RampCount + 1;
}

// Vehicles are numbered from 1; lists of vehicles (and children of the vehicle holder) from 0.
constexpr int VehicleIndex(int vehicleNumber) {
    return vehicleNumber - 1;
}

}  // namespace core
