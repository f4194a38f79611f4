/*
 * Settles which level and vehicle a run may take on the current save. The values of a first run
 * are written before the furthest level is read, then defaults fill the gaps, then the level and
 * the vehicle are checked in that order; the first problem is the one reported.
 */
#include "app/career/CareerChoice.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "game/core/Progress.h"

namespace career {
namespace {

using engine::Prefs;
namespace keys = core::keys;

std::string OwnedList() {
    std::string list;
    for (int vehicle = 1; vehicle <= core::VehicleCount; ++vehicle) {
        if (core::VehicleOwned(vehicle))
            list += (list.empty() ? "" : ", ") + std::to_string(vehicle);
    }
    return list;
}

std::optional<std::string> LevelProblem(int level, int furthest) {
    if (level < 1)
        return "level " + std::to_string(level) + " does not exist (levels start at 1)";
    // Looks at this level's own entry rather than comparing it with furthest, which only serves
    // the message.
    if (Prefs::GetInt(keys::RampNumber(level)) != 1)
        return "level " + std::to_string(level) + " is not open yet; the furthest open level is " +
               std::to_string(furthest);
    return std::nullopt;
}

std::optional<std::string> VehicleProblem(int vehicle) {
    // The range comes first, so VehicleOwned is asked here only about numbers from 1 to
    // VehicleCount.
    if (vehicle < 1 || vehicle > core::VehicleCount)
        return "vehicle " + std::to_string(vehicle) + " does not exist (vehicles are 1 to " +
               std::to_string(core::VehicleCount) + ")";
    if (!core::VehicleOwned(vehicle))
        return "vehicle " + std::to_string(vehicle) + " is locked; the vehicles you own are " + OwnedList();
    return std::nullopt;
}

}  // namespace

CareerChoice ChooseLevelAndVehicle(std::optional<int> level, std::optional<int> vehicle) {
    if (Prefs::GetInt(keys::EconomyIntialized) != 1)
        core::WriteFirstRunValues();
    // A stored number below 1 still gives level 1.
    const int furthest = std::max(1, Prefs::GetInt(keys::RampsUnlocked));
    CareerChoice choice{level.value_or(furthest), vehicle.value_or(1), std::nullopt};
    choice.problem = LevelProblem(choice.level, furthest);
    if (!choice.problem)
        choice.problem = VehicleProblem(choice.vehicle);
    return choice;
}

}  // namespace career
