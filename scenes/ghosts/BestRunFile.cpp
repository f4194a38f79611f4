#include "scenes/ghosts/BestRunFile.h"

#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/log/Log.h"
#include "scenes/levels/CourseBuilder.h"

namespace scenes::ghosts {
namespace {

constexpr std::string_view kMagic{"SKYGHOST", 8};
constexpr int kFloatsPerPose = 7;
constexpr size_t kHeaderBytes = 8 + 4 + 4 + 8 + 4 + 4 + 8 + 4;
constexpr size_t kPoseBytes = 4 * kFloatsPerPose;
constexpr size_t kChecksumBytes = 8;

// Little-endian whatever the machine, so a best run moves between machines with the save.
class Writer {
  public:
    void Bytes(std::string_view bytes) { out_ += bytes; }
    void U32(uint32_t value) { Unsigned(value, 4); }
    void U64(uint64_t value) { Unsigned(value, 8); }
    void F32(float value) { U32(std::bit_cast<uint32_t>(value)); }
    void F64(double value) { U64(std::bit_cast<uint64_t>(value)); }
    std::string& Out() { return out_; }

  private:
    void Unsigned(uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out_.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
    std::string out_;
};

// Reads forward; the caller has checked that the bytes are there.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    std::string_view Bytes(size_t count) {
        std::string_view taken = bytes_.substr(at_, count);
        at_ += count;
        return taken;
    }
    uint32_t U32() { return static_cast<uint32_t>(Unsigned(4)); }
    uint64_t U64() { return Unsigned(8); }
    float F32() { return std::bit_cast<float>(U32()); }
    double F64() { return std::bit_cast<double>(U64()); }

  private:
    uint64_t Unsigned(int bytes) {
        uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<uint64_t>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
        at_ += static_cast<size_t>(bytes);
        return value;
    }
    std::string_view bytes_;
    size_t at_ = 0;
};

BestRunDecoded Refused(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

bool Finite(const replays::Pose& pose) {
    for (float value : {pose.position.x, pose.position.y, pose.position.z, pose.rotation.x, pose.rotation.y,
                        pose.rotation.z, pose.rotation.w}) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

}  // namespace

std::string EncodeBestRun(const BestRun& run) {
    Writer out;
    out.Bytes(kMagic);
    out.U32(kBestRunFormatVersion);
    out.U32(static_cast<uint32_t>(run.physicsVersion));
    out.U64(run.courseHash);
    out.U32(static_cast<uint32_t>(run.vehicle));
    out.U32(static_cast<uint32_t>(run.hundredths));
    out.F64(run.track.secondsPerPose);
    out.U32(static_cast<uint32_t>(run.track.poses.size()));
    for (const replays::Pose& pose : run.track.poses) {
        for (float value : {pose.position.x, pose.position.y, pose.position.z, pose.rotation.x,
                            pose.rotation.y, pose.rotation.z, pose.rotation.w})
            out.F32(value);
    }
    out.U64(replays::HashBytes(out.Out()));
    return std::move(out.Out());
}

BestRunDecoded DecodeBestRun(std::string_view bytes) {
    if (bytes.size() > kBestRunMaxBytes)
        return Refused("larger than any best run");
    if (bytes.size() < kHeaderBytes + kChecksumBytes)
        return Refused("truncated");
    Reader in(bytes);
    if (in.Bytes(kMagic.size()) != kMagic)
        return Refused("not a best-run file");
    if (const uint32_t format = in.U32(); format != kBestRunFormatVersion)
        return Refused("unknown format version " + std::to_string(format));
    BestRun run;
    run.physicsVersion = static_cast<int>(in.U32());
    run.courseHash = in.U64();
    run.vehicle = static_cast<int>(in.U32());
    run.hundredths = static_cast<int>(in.U32());
    run.track.secondsPerPose = in.F64();
    const uint32_t poses = in.U32();
    if (bytes.size() != kHeaderBytes + poses * kPoseBytes + kChecksumBytes)
        return Refused("truncated or padded: " + std::to_string(poses) + " poses do not fit its size");
    const std::string_view body = bytes.substr(0, bytes.size() - kChecksumBytes);
    Reader checksum(bytes.substr(body.size()));
    if (checksum.U64() != replays::HashBytes(body))
        return Refused("damaged: its checksum does not match");
    // The checksum catches damage; these catch a file written wrong.
    if (run.vehicle < 1 || run.vehicle > 99 || run.hundredths < 0 || poses == 0 || poses > kBestRunMaxPoses)
        return Refused("its vehicle, time or poses are out of range");
    if (!std::isfinite(run.track.secondsPerPose) || run.track.secondsPerPose <= 0)
        return Refused("its pose interval is not a positive number");
    run.track.poses.reserve(poses);
    for (uint32_t i = 0; i < poses; ++i) {
        replays::Pose pose;
        pose.position = {in.F32(), in.F32(), in.F32()};
        pose.rotation = {in.F32(), in.F32(), in.F32(), in.F32()};
        if (!Finite(pose))
            return Refused("pose " + std::to_string(i) + " is not a number");
        run.track.poses.push_back(pose);
    }
    return {std::move(run), {}};
}

std::filesystem::path BestRunPath(const std::filesystem::path& dataFolder, int course) {
    return replays::ReplaysFolder(dataFolder) / ("course" + levels::TwoDigits(course) + ".ghost");
}

std::optional<BestRun> ReadBestRun(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    std::string bytes;
    if (file) {
        // One byte past the cap is enough to refuse it.
        bytes.resize(kBestRunMaxBytes + 1);
        file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<size_t>(file.gcount()));
    }
    BestRunDecoded decoded =
        file.bad() || !file.is_open() ? Refused("it cannot be read") : DecodeBestRun(bytes);
    if (!decoded.run)
        engine::Log::Error("Best run " + path.string() + " is not used: " + decoded.problem);
    return std::move(decoded.run);
}

bool WriteBestRun(const std::filesystem::path& path, const BestRun& run) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        const std::string bytes = EncodeBestRun(run);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (!file) {
            std::filesystem::remove(temporary, error);
            engine::Log::Error("Best run " + path.string() + " could not be written; the old one stays");
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        const std::string reason = error.message();
        std::filesystem::remove(temporary, error);
        engine::Log::Error("Best run " + path.string() + " could not be put in place (" + reason +
                           "); the old one stays");
        return false;
    }
    return true;
}

}  // namespace scenes::ghosts
