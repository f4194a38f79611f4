/*
 * Keeps the player's progress as flags and counters in the preference store and nothing in memory,
 * so each call reads what the last one wrote.
 */
#include "game/core/Progress.h"

#include <limits>

#include "engine/prefs/Prefs.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"

namespace core {

using engine::Prefs;

void WriteFirstRunValues() {
    Prefs::SetInt(keys::FirstTimePlay, 0);
    Prefs::SetInt(keys::RampNumber(1), 1);
    Prefs::SetInt(keys::VehicleNumber(1), 1);
    Prefs::SetInt(keys::VehiclesUnlocked, 1);
    Prefs::SetInt(keys::RampsUnlocked, 1);
    Prefs::SetInt(keys::RampNumber_Multiplayer(1), 1);
    Prefs::SetInt(keys::EconomyIntialized, 1);
}

void WritePerLevelValues() {
    Prefs::SetInt(keys::ChestCollect, 0);
    Prefs::SetInt(keys::HitObjectCount, 0);
    Prefs::SetInt(keys::SkipFirst, 1);
}

// Only levels below RampsUnlocked are refused: with 5 stored, completing 4 returns false, while
// completing 5 writes RampNumber_6 and raises the counter to 6.
bool CompleteCareerLevel(int level) {
    if (level < Prefs::GetInt(keys::RampsUnlocked))
        return false;
    // No level number comes near the limit, but a damaged save must not make this overflow.
    const int next = level == std::numeric_limits<int>::max() ? level : level + 1;
    // The flag goes first: if the counter is never written, completing the same level again still
    // passes the check above.
    Prefs::SetInt(keys::RampNumber(next), 1);
    Prefs::SetInt(keys::RampsUnlocked, next);
    return true;
}

bool VehicleOwned(int vehicle) {
    if (vehicle == 1)
        return true;
    return vehicle > 1 && Prefs::GetInt(keys::VehicleNumber(vehicle)) == 1;
}

int BestOwnedVehicle() {
    // Searches down from 10 and stops at 1 without asking the store.
    int best = VehicleCount;
    while (best > 1 && !VehicleOwned(best))
        --best;
    return best;
}

}  // namespace core
