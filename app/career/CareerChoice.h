#pragma once

#include <optional>
#include <string>

namespace career {

struct [[nodiscard]] CareerChoice {
    int level = 0;
    int vehicle = 1;
    // One line when the save does not allow the choice: the level is not open, the vehicle not owned.
    std::optional<std::string> problem;
};

// The career level (default: the furthest open one) and the vehicle (default 1) that a run started from
// outside the menu may take on the current save; a new save first gets what the menu writes on a first
// start. Both the headless run and the window's --level use it, so neither gives what the other refuses.
CareerChoice ChooseLevelAndVehicle(std::optional<int> level, std::optional<int> vehicle);

// Why a race run started from outside the menu may not play `raceLevel` on the current save, as the menu
// would not offer it: the level does not exist, race mode is not open yet, or the level is not; nothing
// when it may.
std::optional<std::string> RaceLevelProblem(int raceLevel);

}  // namespace career
