#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// Reading a file that comes from outside the game (level data, replays, best runs, scripts): whatever
// stands at its path, a folder, a FIFO, a device or an endless file, it is never waited on and never
// read past a size the caller states.
namespace engine {

struct [[nodiscard]] OutsideFile {
    enum class State { Read, Missing, NotRegular, TooLarge, Unreadable };

    State state = State::Read;
    std::string bytes;
    // A phrase to follow the file's name ("is a FIFO (named pipe), not a replay file"); empty when read.
    std::string problem;

    bool ok() const { return state == State::Read; }
};

// Reads `path` only when it is a regular file of at most `largest` bytes. `kind` names what was expected
// in the problem ("a course file").
OutsideFile ReadOutsideFile(const std::filesystem::path& path, size_t largest, std::string_view kind);

}  // namespace engine
