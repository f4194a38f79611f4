/*
 * Encodes a replay to bytes and decodes it again, in memory or through a file. The layout is the
 * magic, the format version, the header, the frame count, the final state hash, the events, the
 * vehicle's and the walker's control changes, and a checksum. Fields carry no tags, so the write
 * and read functions must change together and keep the same order. Decoding passes one ByteReader
 * through the read functions; they note a problem in it and DecodeReplay looks at the end,
 * returning either a complete replay or an empty one with the reason.
 */
#include "scenes/replays/ReplayFile.h"

#include <algorithm>
#include <cmath>

#include "engine/files/OutsideFile.h"
#include "game/core/Numbering.h"
#include "scenes/replays/ControlEncoding.h"
#include "scenes/replays/ReplayBasics.h"
#include "scenes/replays/ReplayBytes.h"

namespace scenes::replays {
namespace {

constexpr std::string_view kMagic = "SKYRPLAY";
constexpr size_t kChecksumBytes = 8;
constexpr size_t kLongestText = 4096;  // keys, paths and the game version
constexpr size_t kLongestValue = 1 << 16;
// These tags are stored in the file, so renumbering them would misread the saves in existing
// replays.
constexpr uint8_t kIntValue = 0;
constexpr uint8_t kStringValue = 1;
constexpr int kFirstCalendarVersion = 2;

void WriteHeader(ByteWriter& out, const ReplayHeader& header) {
    out.String(header.gameVersion);
    out.Varint(static_cast<uint64_t>(header.physicsVersion));
    out.Double(header.fixedStep);
    out.Double(header.frameSeconds);
    out.Byte(static_cast<uint8_t>(header.start.mode));
    out.Varint(static_cast<uint64_t>(header.start.level));
    out.Varint(static_cast<uint64_t>(header.start.vehicleAtRampStart));
    out.Double(header.time.gameTime);
    out.Double(header.time.unscaledTime);
    out.Double(header.time.fixedAccumulator);
    out.Double(header.time.timeScale);
    out.Varint(static_cast<uint64_t>(header.time.frameCount));
    out.Fixed64(header.levelFileHash);
    out.Varint(header.seed);
    out.Varint(header.save.size());
    for (const auto& [key, value] : header.save) {
        out.String(key);
        if (const int* number = std::get_if<int>(&value)) {
            out.Byte(kIntValue);
            out.SignedVarint(*number);
        } else {
            out.Byte(kStringValue);
            out.String(std::get<std::string>(value));
        }
    }
    // Follows the replay's own version, so a version 1 replay read and written again stays a valid
    // version 1 file.
    if (header.formatVersion >= kFirstCalendarVersion)
        out.SignedVarint(header.calendarTime.value_or(0));
}

void WriteEvents(ByteWriter& out, const std::vector<ReplayEvent>& events) {
    out.Varint(events.size());
    uint32_t frame = 0;
    for (const ReplayEvent& event : events) {
        // Stored as the distance from the event before: frames 10, 10 and 25 become 10, 0 and 15.
        // The events must be in frame order, as a step back would wrap to a huge distance that the
        // reader refuses.
        out.Varint(event.frame - frame);
        frame = event.frame;
        out.Byte(static_cast<uint8_t>(event.kind));
        // The back key acts on no object, so its record ends with the kind; ReadEvent stops at the
        // same place.
        if (event.kind == ReplayEvent::Kind::BackKey)
            continue;
        out.String(event.path);
        if (event.kind == ReplayEvent::Kind::WalkerPlaced) {
            out.Float(event.feet.x);
            out.Float(event.feet.y);
            out.Float(event.feet.z);
            out.Float(event.headingDegrees);
        }
    }
}

bool LevelExists(const RunStart& start) {
    if (start.mode == RunMode::FirstScene)
        return start.level == 0 && start.vehicleAtRampStart == 0;
    if (start.mode == RunMode::Race)
        return start.level >= 1 && start.level <= core::RaceLevelCount && start.vehicleAtRampStart == 0;
    // Any level from 1: completing the last level on the panel still opens the next.
    return start.level >= 1 && start.vehicleAtRampStart >= 0 &&
           start.vehicleAtRampStart <= core::VehicleCount;
}

// A frame of at most a third of a second, as the runtime simulates at most; a step within it.
bool Plausible(double seconds) {
    // Zero must fail, as MostSteps divides by the fixed step.
    return seconds > 0 && seconds <= 1.0 / 3.0;
}

void ReadStart(ByteReader& in, RunStart& start) {
    const uint8_t mode = in.Byte();
    if (mode > static_cast<uint8_t>(RunMode::FirstScene))
        in.Fail("an unknown mode " + std::to_string(mode));
    start.mode = static_cast<RunMode>(mode);
    start.level = static_cast<int>(in.Varint(INT32_MAX));
    start.vehicleAtRampStart = static_cast<int>(in.Varint(1000));
    if (in.ok() && !LevelExists(start)) {
        in.Fail(std::string(start.mode == RunMode::Race ? "race level " : "level ") +
                std::to_string(start.level) + " (vehicle " + std::to_string(start.vehicleAtRampStart) +
                ") does not exist");
    }
}

void ReadStartTime(ByteReader& in, StartTime& time) {
    time.gameTime = in.Double();
    time.unscaledTime = in.Double();
    time.fixedAccumulator = in.Double();
    time.timeScale = in.Double();
    time.frameCount = static_cast<int64_t>(in.Varint(INT64_MAX));
    const bool sound = time.gameTime >= 0 && time.unscaledTime >= 0 && time.fixedAccumulator >= 0 &&
                       time.fixedAccumulator < 1 && time.timeScale >= 0 && time.timeScale <= 100;
    if (in.ok() && !sound)
        in.Fail("the start time is out of range");
}

void ReadSave(ByteReader& in, ReplayHeader& header) {
    const uint64_t count = in.Varint(UINT32_MAX);
    // An entry takes at least one byte, so a count above the bytes left is false and is refused
    // before any entry is read.
    if (!in.Holds(count))
        return;
    for (uint64_t i = 0; i < count && in.ok(); ++i) {
        std::string key = in.String(kLongestText);
        const uint8_t type = in.Byte();
        if (type == kIntValue) {
            header.save.emplace_back(std::move(key), static_cast<int>(in.SignedVarint(INT32_MIN, INT32_MAX)));
        } else if (type == kStringValue) {
            header.save.emplace_back(std::move(key), in.String(kLongestValue));
        } else {
            in.Fail("an unknown kind of saved value");
        }
        // Keys must rise strictly, which refuses duplicates as well: "a", "b" passes, "b", "b"
        // fails.
        if (in.ok() && header.save.size() > 1 &&
            header.save[header.save.size() - 2].first >= header.save.back().first)
            in.Fail("saved keys out of order");
    }
}

void ReadHeader(ByteReader& in, ReplayHeader& header) {
    header.gameVersion = in.String(kLongestText);
    header.physicsVersion = static_cast<int>(in.Varint(INT32_MAX));
    header.fixedStep = in.Double();
    header.frameSeconds = in.Double();
    if (in.ok() && !(Plausible(header.fixedStep) && Plausible(header.frameSeconds)))
        in.Fail("the fixed step or frame length is out of range");
    ReadStart(in, header.start);
    ReadStartTime(in, header.time);
    header.levelFileHash = in.Fixed64();
    header.seed = static_cast<uint32_t>(in.Varint(UINT32_MAX));
    ReadSave(in, header);
    // A version 1 file leaves the time unset instead of zero, so the player can tell that none was
    // recorded.
    if (header.formatVersion >= kFirstCalendarVersion)
        header.calendarTime = in.SignedVarint(INT64_MIN, INT64_MAX);
}

ReplayEvent ReadEvent(ByteReader& in, uint32_t& frame, uint32_t frames) {
    ReplayEvent event;
    const uint64_t delta = in.Varint(UINT32_MAX);
    // Added in 64 bits, so a large distance cannot wrap back into range. With 100 frames the last
    // is 99: from frame 90 a distance of 9 passes and 10 fails.
    if (frame + delta >= frames)
        in.Fail("an event after the last frame");
    frame = in.ok() ? static_cast<uint32_t>(frame + delta) : 0;
    event.frame = frame;
    const uint8_t kind = in.Byte();
    if (kind > static_cast<uint8_t>(ReplayEvent::Kind::WalkerPlaced))
        in.Fail("an unknown kind of event " + std::to_string(kind));
    event.kind = static_cast<ReplayEvent::Kind>(kind);
    if (!in.ok() || event.kind == ReplayEvent::Kind::BackKey)
        return event;
    event.path = in.String(kLongestText);
    if (in.ok() && event.path.empty())
        in.Fail("an event without an object");
    if (event.kind == ReplayEvent::Kind::WalkerPlaced) {
        // Braces evaluate left to right, so the reads come in the order x, y, z; function
        // arguments would give no such promise.
        event.feet = {in.Float(), in.Float(), in.Float()};
        event.headingDegrees = in.Float();
    }
    return event;
}

void ReadEvents(ByteReader& in, Replay& replay) {
    const uint64_t count = in.Varint(UINT32_MAX);
    if (!in.Holds(count))
        return;
    uint32_t frame = 0;
    for (uint64_t i = 0; i < count && in.ok(); ++i)
        replay.events.push_back(ReadEvent(in, frame, replay.frames));
}

// The physics steps `frames` can hold: the game runs at a time scale of at most 1 (or the start's).
double MostSteps(const Replay& replay) {
    const ReplayHeader& header = replay.header;
    // The game may raise a lower starting scale to 1, so less than 1 is not taken as the limit.
    // For 600 frames of 1/60 s at scale 1, an empty accumulator and a step of 0.02 s, this gives
    // 10 s, and the bound is 500 + 1 = 501.
    const double scaled = replay.frames * header.frameSeconds * std::max(1.0, header.time.timeScale);
    return std::floor((scaled + header.time.fixedAccumulator) / header.fixedStep) + 1;
}

template <class Levels>
bool WithinSteps(const std::vector<ControlChange<Levels>>& changes, double steps) {
    return changes.empty() || changes.back().step < steps;
}

// No run is longer than a recording takes, and no input comes after the run's last step.
void CheckLength(ByteReader& in, const Replay& replay) {
    // After a failure the step and frame length may be zero or unchecked, so nothing may be
    // derived from them.
    if (!in.ok())
        return;
    const uint32_t most = MostFrames(replay.header.frameSeconds);
    if (replay.frames > most) {
        in.Fail(std::to_string(replay.frames) + " frames, longer than any recorded run (at most " +
                std::to_string(most) + ")");
        return;
    }
    const double steps = MostSteps(replay);
    if (!WithinSteps(replay.driving, steps) || !WithinSteps(replay.walking, steps))
        in.Fail("a control change after the last frame");
}

void CheckSum(std::string_view bytes, ByteReader& in) {
    if (!in.ok())
        return;
    // Exactly the checksum must be left: fewer bytes mean a cut file, more mean something the
    // format does not know.
    if (in.remaining() != kChecksumBytes) {
        in.Fail(in.remaining() < kChecksumBytes ? "the file ends early"
                                                : "unexpected bytes after the inputs");
        return;
    }
    // Hashed up to the reader's position before the checksum is read, as reading it moves the
    // position. `bytes` must be the same view the reader was built on.
    const uint64_t expected = HashBytes(bytes.substr(0, in.position()));
    if (in.Fixed64() != expected)
        in.Fail("the checksum does not match: the file is damaged");
}

}  // namespace

std::string EncodeReplay(const Replay& replay) {
    ByteWriter out;
    for (char c : kMagic)
        out.Byte(static_cast<uint8_t>(c));
    out.Varint(static_cast<uint64_t>(replay.header.formatVersion));
    WriteHeader(out, replay.header);
    out.Varint(replay.frames);
    out.Fixed64(replay.finalStateHash);
    WriteEvents(out, replay.events);
    WriteDriving(out, replay.driving);
    WriteWalking(out, replay.walking);
    std::string bytes = out.bytes();
    ByteWriter checksum;
    // The magic is left out of the checksum, and DecodeReplay strips it before checking.
    checksum.Fixed64(HashBytes(std::string_view(bytes).substr(kMagic.size())));
    return bytes + checksum.bytes();
}

ReplayReadResult DecodeReplay(std::string_view bytes) {
    ReplayReadResult result;
    if (bytes.substr(0, kMagic.size()) != kMagic)
        return {{}, "not a replay file"};
    ByteReader in(bytes.substr(kMagic.size()));
    Replay& replay = result.replay;
    replay.header.formatVersion = static_cast<int>(in.Varint(INT32_MAX));
    // Settled before the header, whose layout depends on the version, and returned as its own
    // message so that a newer file is not called damaged.
    if (in.ok() && (replay.header.formatVersion < 1 || replay.header.formatVersion > kReplayFormatVersion)) {
        return {{},
                "unknown replay format version " + std::to_string(replay.header.formatVersion) +
                    " (this game reads versions 1 to " + std::to_string(kReplayFormatVersion) + ")"};
    }
    ReadHeader(in, replay.header);
    // Needed by ReadEvents to refuse events past the end, so it comes before them in the file.
    replay.frames = static_cast<uint32_t>(in.Varint(UINT32_MAX));
    replay.finalStateHash = in.Fixed64();
    ReadEvents(in, replay);
    replay.driving = ReadDriving(in);
    replay.walking = ReadWalking(in);
    CheckLength(in, replay);
    // Last, since it needs the reader to stand right after the walking changes. A damaged field
    // that fails its own check is reported as that instead.
    CheckSum(bytes.substr(kMagic.size()), in);
    // Everything read so far is dropped, so no caller sees a half-filled replay.
    if (!in.ok())
        return {{}, "the replay file is damaged or truncated: " + in.problem()};
    return result;
}

ReplayReadResult ReadReplayFile(const std::filesystem::path& path) {
    const engine::OutsideFile file = engine::ReadOutsideFile(path, kLargestReplayFile, "a replay file");
    if (!file.ok())
        return {{}, path.string() + ": " + file.problem};
    ReplayReadResult result = DecodeReplay(file.bytes);
    if (!result.ok())
        result.problem = path.string() + ": " + result.problem;
    return result;
}

std::string WriteReplayFile(const std::filesystem::path& path, const Replay& replay) {
    if (std::string problem = WriteWholeFile(path, EncodeReplay(replay)); !problem.empty())
        return "cannot write the replay file " + path.string() + ": " + problem;
    return {};
}

}  // namespace scenes::replays
