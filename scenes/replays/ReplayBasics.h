#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

// What recorded runs and ghosts share: the versions a run is tied to, the hash of the level file it
// was driven on, where the best runs are kept, and the path a vehicle took.
namespace scenes::replays {

// Bumped whenever a change to the vehicle model, the physics world or the fixed step moves where a
// recorded run goes, so an old run is reported as made by other physics instead of as a mismatch.
inline constexpr int kPhysicsVersion = 3;

// FNV-1a, 64 bits: the file and state hashes.
inline constexpr uint64_t kHashStart = 14695981039346656037ull;
uint64_t HashBytes(std::string_view bytes, uint64_t hash = kHashStart);

// The hash of the career course file of level 1–20 (assets/levels) or of the race circuit file of
// race level 1–20; nothing when the file cannot be read.
std::optional<uint64_t> CourseFileHash(int level);
std::optional<uint64_t> CircuitFileHash(int level);

// Writes `bytes` beside `path` and then moves them over it, making its folder if needed, so a crash or a
// full disk leaves the old file whole. Empty, or what went wrong in a few words.
std::string WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

// <data folder>/replays: the best run of each completed career level.
std::filesystem::path ReplaysFolder(const std::filesystem::path& dataDirectory);

struct Pose {
    engine::Vector3 position;
    engine::Quaternion rotation;
};

// Where a vehicle was, sampled every `secondsPerPose` of game time from the moment it was released.
struct PoseTrack {
    double secondsPerPose = 0.1;
    std::vector<Pose> poses;

    double Duration() const;
    // Between the two samples around `seconds`; the first pose before the start, the last past the end.
    Pose At(double seconds) const;
};

}  // namespace scenes::replays
