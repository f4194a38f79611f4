#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "scenes/replays/Replay.h"

namespace engine {
class Runtime;
}
namespace scenes::replays {
class ReplayPlayer;
}

namespace career {

inline constexpr int kReplayMatched = 0;
inline constexpr int kReplayMismatched = 1;  // also: recorded under other physics or another level file
inline constexpr int kReplayUnusable = 2;    // damaged, truncated, unknown version, no such level

struct ReplayOutcome {
    int status = kReplayUnusable;
    std::string line;  // the one line to print
};

// Readies `player` in `runtime` (its platform services and build list are made here): what stops the
// playback before it begins as an outcome (made by other physics or on another level file: mismatched;
// the level cannot start: unusable), else nothing.
std::optional<ReplayOutcome> StartPlayBack(scenes::replays::ReplayPlayer& player, engine::Runtime& runtime);

// Plays a recorded run back headless, in a runtime and store of its own (the player's save is not
// touched), at the recorded frame length, and compares the final state with the recorded one.
ReplayOutcome PlayBack(const scenes::replays::Replay& replay);
ReplayOutcome PlayBackFile(const std::filesystem::path& path);

}  // namespace career
