#pragma once

#include <optional>

#include "game/core/PrefsKeys.h"

// The stored weapon levels every reader shares: the upgrade screen and the nitro flame.
namespace upgrades {

inline constexpr int StatCount = 4;
inline constexpr int MaxLevel = 4;
inline constexpr float RaisePerLevel = 0.05f;

// The stat of a screen index 0 to 3, or none.
std::optional<core::keys::GunStat> StatOf(int index);

// The stored level of a stat. A saved value outside 0 to 4 (a damaged or edited save) is read as the
// nearest level and written back so, with one error-log line, so no screen offers a level that does not
// exist.
int StoredLevel(int vehicle, core::keys::GunStat stat);

// The vehicle the vehicle areas chose last ("CarNumber"), when it is one of the game's vehicles;
// otherwise one error-log line naming `reader`.
std::optional<int> ChosenVehicle(const char* reader);

}  // namespace upgrades
