/*
 * Range-checks saved weapon data before callers use it. A level out of range is repaired in the
 * store, while a bad screen index or vehicle number gives an empty optional that the caller must
 * handle.
 */
#include "game/upgrades/WeaponStats.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Numbering.h"

namespace upgrades {

std::optional<core::keys::GunStat> StatOf(int index) {
    if (index < 0 || index >= StatCount)
        return std::nullopt;
    // The cast relies on the GunStat values running from 0 to 3 in screen order.
    return static_cast<core::keys::GunStat>(index);
}

int StoredLevel(int vehicle, core::keys::GunStat stat) {
    const std::string key = core::keys::Gun(vehicle, stat);
    const int stored = engine::Prefs::GetInt(key);
    // A stored 7 becomes 4 and a stored -2 becomes 0; either differs from what was read, which
    // triggers the write-back.
    const int level = std::clamp(stored, 0, MaxLevel);
    if (level != stored) {
        // Stored back, so the next read finds a real level and the save is said to be wrong only once.
        engine::Prefs::SetInt(key, level);
        engine::Log::Error("\"" + key + "\" holds level " + std::to_string(stored) + ", outside 0 to " +
                           std::to_string(MaxLevel) + "; set to " + std::to_string(level));
    }
    return level;
}

std::optional<int> ChosenVehicle(const char* reader) {
    const int vehicle = engine::Prefs::GetInt(core::keys::CarNumber);
    // Vehicles count from 1, so 0 is refused and VehicleCount itself is accepted.
    if (vehicle < 1 || vehicle > core::VehicleCount) {
        engine::Log::Error(std::string(reader) + ": \"CarNumber\" is " + std::to_string(vehicle) +
                           ", not a vehicle from 1 to " + std::to_string(core::VehicleCount) + "; skipped");
        return std::nullopt;
    }
    return vehicle;
}

}  // namespace upgrades
