/*
 * Hides the flame at start and, on a boost, adds a level-specific flame for the one upgraded
 * vehicle.
 */
#include "game/nitro/NosParticles.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefsKeys.h"
#include "game/upgrades/WeaponStats.h"

namespace {

constexpr int kUpgradedVehicle = 1;

}  // namespace

void NosParticles::Start() {
    if (Nos)
        Nos->SetActive(false);
}

void NosParticles::activeNitrogen() {
    const int vehicle = engine::Prefs::GetInt(core::keys::CarNumber);
    if (!NewNos || vehicle != kUpgradedVehicle)
        return;
    // The stored level is the index: level 1 shows NosLevel[1], and level 2 shows nothing extra
    // even if the list is longer. A negative level becomes a huge size_t and fails the size check.
    const int level = upgrades::StoredLevel(vehicle, core::keys::GunStat::Acc);
    engine::Log::Info("-------------------A Geya" + std::to_string(level));
    // Higher levels have no flame of their own.
    if (static_cast<size_t>(level) < NosLevel.size() && level <= 1 && NosLevel[static_cast<size_t>(level)])
        NosLevel[static_cast<size_t>(level)]->SetActive(true);
}
