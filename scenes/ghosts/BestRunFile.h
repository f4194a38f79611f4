#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "scenes/replays/ReplayBasics.h"

// The best run of a career course, kept in the data folder so that the next visit can race its ghost.
namespace scenes::ghosts {

// Version 1 timed a run from the level's load, walking and all; its times cannot be set against a drive's.
inline constexpr uint32_t kBestRunFormatVersion = 2;
// Nearly three hours of driving at 0.1 s a pose; a run sampled longer keeps its first poses.
inline constexpr size_t kBestRunMaxPoses = 100'000;
// Above what the longest track takes; anything larger is not a file this game wrote.
inline constexpr size_t kBestRunMaxBytes = 4u << 20;

struct BestRun {
    int physicsVersion = replays::kPhysicsVersion;
    uint64_t courseHash = 0;
    int vehicle = 1;
    int hundredths = 0;  // the drive's time, from the vehicle's release to the parking
    replays::PoseTrack track;
};

std::string EncodeBestRun(const BestRun& run);

// A run, or why the bytes are not one; `problem` is one short phrase.
struct [[nodiscard]] BestRunDecoded {
    std::optional<BestRun> run;
    std::string problem;
};
BestRunDecoded DecodeBestRun(std::string_view bytes);

// <data folder>/replays/courseNN.ghost.
std::filesystem::path BestRunPath(const std::filesystem::path& dataFolder, int course);

// What stands at a best run's place.
struct BestRunPlace {
    std::optional<BestRun> run;
    // False when it is not a regular file (a folder, a FIFO): nothing is read from it or kept over it.
    bool usable = true;
};
// No run when there is no file; a file that cannot be used is one log line and reads as no best run.
BestRunPlace ReadBestRunPlace(const std::filesystem::path& path);
std::optional<BestRun> ReadBestRun(const std::filesystem::path& path);

// Through a temporary file renamed over the old one, so a crash leaves the old best or the new, never
// half of one. False, with one log line, when it could not be written.
bool WriteBestRun(const std::filesystem::path& path, const BestRun& run);

}  // namespace scenes::ghosts
