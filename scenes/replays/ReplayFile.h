#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "scenes/replays/Replay.h"

// The replay file: a binary header, the inputs as changes only, and a checksum over all of it. Every
// field is checked on reading; a file that fails a check is refused with one line saying which.
namespace scenes::replays {

// Far above a long session's inputs (about 1.5 KB a minute) and its save; anything larger is not a
// file this game wrote.
inline constexpr size_t kLargestReplayFile = 16u << 20;

struct [[nodiscard]] ReplayReadResult {
    Replay replay;
    std::string problem;  // one line; empty when the file was read
    bool ok() const { return problem.empty(); }
};

std::string EncodeReplay(const Replay& replay);
ReplayReadResult DecodeReplay(std::string_view bytes);

ReplayReadResult ReadReplayFile(const std::filesystem::path& path);
// Written beside the target and renamed over it, so a failed write leaves no half file. Returns the
// problem in one line, empty when written.
[[nodiscard]] std::string WriteReplayFile(const std::filesystem::path& path, const Replay& replay);

}  // namespace scenes::replays
