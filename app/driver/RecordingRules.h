#pragma once

#include <optional>
#include <string>
#include <vector>

namespace driver {

// While a run is recorded, commands that change the game other than as a player's input would are
// refused: a replay repeats the inputs only. The reason in one line, or nothing when the command may
// run.
std::optional<std::string> RefusedWhileRecording(const std::vector<std::string>& words);

}  // namespace driver
