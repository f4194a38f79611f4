/*
 * Hashes bytes and level files, replaces files on disk in one move, and samples a vehicle's path
 * at a given time. A level's hash is taken over the bytes the level file reader returned, and a
 * file it refuses gives no hash. Nothing here is kept between calls, so the hashes and samples
 * depend only on their arguments and the files they read.
 */
#include "scenes/replays/ReplayBasics.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "engine/files/SaveWritten.h"
#include "scenes/assets/Assets.h"
#include "scenes/levels/CircuitLoader.h"
#include "scenes/levels/CourseLoader.h"
#include "scenes/levels/LevelFile.h"

namespace scenes::replays {
namespace {

// Read as the loaders read it, so a hash never waits on a FIFO or reads a device without end.
std::optional<uint64_t> FileHash(const std::filesystem::path& path, std::string_view kind) {
    const engine::OutsideFile file = levels::file::ReadLevelFile(path, kind);
    if (!file.ok())
        return std::nullopt;
    return HashBytes(file.bytes);
}

}  // namespace

uint64_t HashBytes(std::string_view bytes, uint64_t hash) {
    for (char c : bytes) {
        // Without the cast a byte from 0x80 up would be negative where char is signed, and its
        // sign extension would flip the upper 56 bits of the hash too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::optional<uint64_t> CourseFileHash(int level) {
    return FileHash(LevelDirectory() / levels::CourseFileName(level), "a course file");
}

std::optional<uint64_t> CircuitFileHash(int level) {
    return FileHash(CircuitDirectory() / levels::CircuitFileName(level), "a circuit file");
}

std::string WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    const std::filesystem::path partial = path.string() + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushed so that a full disk shows in the stream's state before it is tested; the closing
        // brace then closes the file ahead of the rename.
        file.flush();
        if (!file) {
            std::filesystem::remove(partial, error);
            return "it could not be written";
        }
    }
    std::filesystem::rename(partial, path, error);
    if (error) {
        // Copied out first, as the removal below reuses `error`.
        const std::string reason = error.message();
        std::filesystem::remove(partial, error);
        return "it could not be put in place (" + reason + ")";
    }
    engine::NoteSaveWritten();
    return {};
}

std::filesystem::path ReplaysFolder(const std::filesystem::path& dataDirectory) {
    return dataDirectory / "replays";
}

double PoseTrack::Duration() const {
    return poses.size() < 2 ? 0.0 : secondsPerPose * static_cast<double>(poses.size() - 1);
}

Pose PoseTrack::At(double seconds) const {
    if (poses.empty())
        return {};
    const double place = secondsPerPose > 0 ? std::max(seconds, 0.0) / secondsPerPose : 0.0;
    const auto before = static_cast<size_t>(std::floor(place));
    // At 0.1 s a pose, 0.25 s gives place 2.5: poses 2 and 3, halfway. A lone pose, or a time from
    // the last sample on, has no later neighbour.
    if (before + 1 >= poses.size())
        return poses.back();
    const auto t = static_cast<float>(place - static_cast<double>(before));
    const Pose& a = poses[before];
    const Pose& b = poses[before + 1];
    return {engine::Vector3::Lerp(a.position, b.position, t),
            engine::Quaternion::Slerp(a.rotation, b.rotation, t)};
}

}  // namespace scenes::replays
