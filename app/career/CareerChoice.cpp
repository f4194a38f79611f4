/*
 * Settles which career level and vehicle a run takes and whether the save allows them, or whether
 * it allows a race level. What is open or owned is read from the preferences, so both public
 * functions call PrepareNewSave before their first read. A refusal is returned as text, and
 * nothing is thrown.
 */
#include "app/career/CareerChoice.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "engine/prefs/Prefs.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "game/core/Progress.h"
#include "game/menu/MultiplayerModeButton.h"

namespace career {
namespace {

using engine::Prefs;
namespace keys = core::keys;

// Race mode opens as the menu's race button does.
constexpr int kCareerLevelsBeforeRaces = MultiplayerModeButton::CareerLevelsBeforeRaces;

// Open as the menu's level buttons show it: the level's key reads non-zero.
bool CareerLevelOpen(int level) {
    return Prefs::GetInt(keys::RampNumber(level)) != 0;
}

bool RaceLevelOpen(int raceLevel) {
    return Prefs::GetInt(keys::RampNumber_Multiplayer(raceLevel)) != 0;
}

// "RampNumber_12" -> 12; 0 for any other key.
int CareerLevelOfKey(std::string_view key) {
    const std::string_view prefix = "RampNumber_";
    if (key.substr(0, prefix.size()) != prefix)
        return 0;
    const std::string_view digits = key.substr(prefix.size());
    int level = 0;
    auto [stop, status] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // The rest of the key has to be a number to its end: "RampNumber_", "RampNumber_12x" and a
    // number too large for an int all give 0.
    return status == std::errc() && stop == digits.data() + digits.size() ? level : 0;
}

// "RampsUnlocked" names the furthest level reached; a save that says more than its level keys (edited or
// damaged) gets the furthest level up to there that is really open, 0 when none is.
int FurthestOpenLevel() {
    // The floor of 1 lets level 1 be tried even when the save names no level reached.
    const int reached = std::max(1, Prefs::GetInt(keys::RampsUnlocked));
    if (CareerLevelOpen(reached))
        return reached;
    int furthest = 0;
    if (const engine::PreferenceStore* store = Prefs::Store()) {
        // Goes through the keys that exist instead of counting down from reached, so a huge
        // damaged value costs nothing. Keys may come in any order. With reached 9 closed and 1, 2
        // and 4 open, the result is 4.
        for (const std::string& key : store->Keys()) {
            const int level = CareerLevelOfKey(key);
            if (level > furthest && level < reached && CareerLevelOpen(level))
                furthest = level;
        }
    }
    return furthest;
}

std::string FurthestText(int furthest) {
    return furthest > 0 ? "the furthest open level is " + std::to_string(furthest) : "no level is open";
}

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
    if (!CareerLevelOpen(level))
        return "level " + std::to_string(level) + " is not open yet; " + FurthestText(furthest);
    return std::nullopt;
}

std::optional<std::string> VehicleProblem(int vehicle) {
    if (vehicle < 1 || vehicle > core::VehicleCount)
        return "vehicle " + std::to_string(vehicle) + " does not exist (vehicles are 1 to " +
               std::to_string(core::VehicleCount) + ")";
    if (!core::VehicleOwned(vehicle))
        return "vehicle " + std::to_string(vehicle) + " is locked; the vehicles you own are " + OwnedList();
    return std::nullopt;
}

void PrepareNewSave() {
    // A save already marked as set up is left alone, so its progress is not written over.
    if (Prefs::GetInt(keys::EconomyIntialized) != 1)
        core::WriteFirstRunValues();
}

}  // namespace

CareerChoice ChooseLevelAndVehicle(std::optional<int> level, std::optional<int> vehicle) {
    PrepareNewSave();
    const int furthest = FurthestOpenLevel();
    // With no level open furthest is 0, and level 1 stands in so that the refusal names a level
    // that can exist.
    CareerChoice choice{level.value_or(std::max(1, furthest)), vehicle.value_or(1), std::nullopt};
    choice.problem = LevelProblem(choice.level, furthest);
    // The vehicle is looked at only when the level passed, so one problem is reported at a time.
    if (!choice.problem)
        choice.problem = VehicleProblem(choice.vehicle);
    return choice;
}

std::optional<std::string> RaceLevelProblem(int raceLevel) {
    // The range needs nothing from the save, so a number outside it is refused before
    // PrepareNewSave can write anything.
    if (raceLevel < 1 || raceLevel > core::RaceLevelCount)
        return "race level " + std::to_string(raceLevel) + " does not exist (1 to " +
               std::to_string(core::RaceLevelCount) + ")";
    PrepareNewSave();
    // Reaching the last level before races is not enough, hence <= here and the + 1 in the
    // message.
    if (Prefs::GetInt(keys::RampsUnlocked) <= kCareerLevelsBeforeRaces)
        return "race mode is not open yet: it opens with career level " +
               std::to_string(kCareerLevelsBeforeRaces + 1) + "; " + FurthestText(FurthestOpenLevel());
    if (RaceLevelOpen(raceLevel))
        return std::nullopt;
    // Finds the highest open race level even across gaps: 1, 2 and 5 open give 5.
    int furthest = 0;
    for (int level = 1; level <= core::RaceLevelCount; ++level) {
        if (RaceLevelOpen(level))
            furthest = level;
    }
    return "race level " + std::to_string(raceLevel) + " is not open yet; " +
           (furthest > 0 ? "the furthest open race level is " + std::to_string(furthest)
                         : std::string("no race level is open"));
}

}  // namespace career
