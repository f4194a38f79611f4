/*
 * Turns a best run into bytes and back, and reads and writes the file that holds them.
 * EncodeBestRun lays down magic, format version, run fields, pose count, poses and a closing hash;
 * DecodeBestRun takes them in the same order, so a change to one needs the other changed and a new
 * format version. Decoding answers with a run or a reason, which ReadBestRunPlace logs before
 * handing on no run. No state is kept between calls.
 */
#include "scenes/ghosts/BestRunFile.h"

#include <cstdint>

#include "engine/files/OutsideFile.h"
#include "engine/log/Log.h"
#include "scenes/levels/CourseBuilder.h"
#include "scenes/replays/ReplayBasics.h"
#include "scenes/replays/ReplayBytes.h"

namespace scenes::ghosts {
namespace {

constexpr std::string_view kMagic{"SKYGHOST", 8};
constexpr size_t kChecksumBytes = 8;
constexpr size_t kPoseBytes = 7 * 4;
constexpr int kMaxVehicle = 99;
constexpr uint64_t kLoadTimedFormat = 1;

BestRunDecoded Refused(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

void WritePose(replays::ByteWriter& out, const replays::Pose& pose) {
    for (float value : {pose.position.x, pose.position.y, pose.position.z, pose.rotation.x, pose.rotation.y,
                        pose.rotation.z, pose.rotation.w})
        out.Float(value);
}

replays::Pose ReadPose(replays::ByteReader& in) {
    replays::Pose pose;
    // A braced list is evaluated left to right, so the seven reads come in the order WritePose
    // wrote them.
    pose.position = {in.Float(), in.Float(), in.Float()};
    pose.rotation = {in.Float(), in.Float(), in.Float(), in.Float()};
    return pose;
}

uint64_t ChecksumAt(std::string_view bytes) {
    replays::ByteReader in(bytes);
    return in.Fixed64();
}

}  // namespace

// The run must already lie within DecodeBestRun's ranges, with 1 to kBestRunMaxPoses poses and a
// vehicle from 1 to 99, because nothing is checked here.
std::string EncodeBestRun(const BestRun& run) {
    replays::ByteWriter out;
    for (char c : kMagic)
        out.Byte(static_cast<uint8_t>(c));
    out.Varint(kBestRunFormatVersion);
    out.Varint(static_cast<uint64_t>(run.physicsVersion));
    out.Fixed64(run.courseHash);
    out.Varint(static_cast<uint64_t>(run.vehicle));
    out.Varint(static_cast<uint64_t>(run.hundredths));
    out.Double(run.track.secondsPerPose);
    out.Varint(run.track.poses.size());
    for (const replays::Pose& pose : run.track.poses)
        WritePose(out, pose);
    // Written last, as the hash covers every byte before it, magic and version included.
    out.Fixed64(replays::HashBytes(out.bytes()));
    return out.bytes();
}

BestRunDecoded DecodeBestRun(std::string_view bytes) {
    if (bytes.size() > kBestRunMaxBytes)
        return Refused("larger than any best run");
    // At least 17 bytes (8 of magic, 1 of version, 8 of hash), so cutting the hash off below
    // cannot wrap past zero.
    if (bytes.size() < kMagic.size() + 1 + kChecksumBytes)
        return Refused("truncated");
    if (bytes.substr(0, kMagic.size()) != kMagic)
        return Refused("not a best-run file");
    const std::string_view body = bytes.substr(0, bytes.size() - kChecksumBytes);
    replays::ByteReader in(body);
    for (size_t i = 0; i < kMagic.size(); ++i)
        in.Byte();
    // Before the checksum: a later format may seal its files another way.
    const uint64_t format = in.Varint();
    if (format == kLoadTimedFormat)
        return Refused("timed from the level's load by an earlier version; the next completion replaces it");
    if (format != kBestRunFormatVersion)
        return Refused("unknown format version " + std::to_string(format));
    if (ChecksumAt(bytes.substr(body.size())) != replays::HashBytes(body))
        return Refused("damaged or truncated: its checksum does not match");
    // The checksum catches damage; these catch a file written wrong.
    BestRun run;
    run.physicsVersion = static_cast<int>(in.Varint(INT32_MAX));
    run.courseHash = in.Fixed64();
    run.vehicle = static_cast<int>(in.Varint(kMaxVehicle));
    run.hundredths = static_cast<int>(in.Varint(INT32_MAX));
    run.track.secondsPerPose = in.Double();
    const uint64_t poses = in.Varint(kBestRunMaxPoses);
    // Tested only while the reader is sound, so an earlier problem keeps its own wording.
    if (in.ok() && (run.vehicle < 1 || poses == 0 || run.track.secondsPerPose <= 0))
        in.Fail("its vehicle, pose interval or pose count is out of range");
    // The count is held against the bytes left before memory is reserved for it; the largest,
    // 100,000 poses of 28 bytes, takes 2,800,000 bytes, within the 4 MiB limit.
    if (in.Holds(poses * kPoseBytes)) {
        run.track.poses.reserve(poses);
        for (uint64_t i = 0; i < poses && in.ok(); ++i)
            run.track.poses.push_back(ReadPose(in));
    }
    if (in.ok() && in.remaining() != 0)
        in.Fail("bytes after the last pose");
    // The reads above are not tested one by one; a failure among them is caught here, before the
    // run is handed out.
    if (!in.ok())
        return Refused(in.problem());
    return {std::move(run), {}};
}

std::filesystem::path BestRunPath(const std::filesystem::path& dataFolder, int course) {
    return replays::ReplaysFolder(dataFolder) / ("course" + levels::TwoDigits(course) + ".ghost");
}

BestRunPlace ReadBestRunPlace(const std::filesystem::path& path) {
    const engine::OutsideFile file = engine::ReadOutsideFile(path, kBestRunMaxBytes, "a best-run file");
    if (file.state == engine::OutsideFile::State::Missing)
        return {};
    // Damaged contents leave the place usable, so the next kept run may replace them; only
    // something other than a regular file rules it out.
    const bool usable = file.state != engine::OutsideFile::State::NotRegular;
    BestRunDecoded decoded = file.ok() ? DecodeBestRun(file.bytes) : Refused(file.problem);
    if (!decoded.run)
        engine::Log::Error("Best run " + path.string() + " is not used: " + decoded.problem +
                           (usable ? "" : "; no best run is kept there"));
    return {std::move(decoded.run), usable};
}

std::optional<BestRun> ReadBestRun(const std::filesystem::path& path) {
    return ReadBestRunPlace(path).run;
}

bool WriteBestRun(const std::filesystem::path& path, const BestRun& run) {
    if (std::string problem = replays::WriteWholeFile(path, EncodeBestRun(run)); !problem.empty()) {
        engine::Log::Error("Best run " + path.string() + ": " + problem + "; the old one stays");
        return false;
    }
    return true;
}

}  // namespace scenes::ghosts
