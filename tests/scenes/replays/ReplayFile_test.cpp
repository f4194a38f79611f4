/*
 * Checks that a replay survives being encoded and decoded, and that damaged, out-of-range or
 * misplaced files are refused with a message. Sample supplies one valid replay; the tests encode
 * it, often after changing one thing, decode the result, and either compare it through ExpectSame
 * or look at the problem text. The last two tests go below the file format, to the byte reader and
 * to the rounding of controls into whole levels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "scenes/replays/ReplayBytes.h"
#include "scenes/replays/ReplayFile.h"
#include "support/SpecialFiles.h"

namespace scenes::replays {
namespace {

using Kind = ReplayEvent::Kind;

// Levels are whole numbers with 64 as full, so steer runs from -64 to 64.
DriveLevels Drive(int throttle, int brake, int steer, int boost, int handBrake, bool autopilot) {
    return {throttle, brake, steer, boost, handBrake, autopilot};
}

// Every kind of value the file holds, at the edges of its ranges.
Replay Sample() {
    Replay replay;
    ReplayHeader& header = replay.header;
    header.physicsVersion = 3;
    header.fixedStep = 0.02;
    header.frameSeconds = 1.0 / 30.0;
    // Vehicle 10 is the highest accepted; the table of refusals below tries 11.
    header.start = {RunMode::Career, 60, 10};
    header.time = {12.5, 13.25, 0.0125, 1, 700};
    // The top bit is set here, and the seed below is above INT32_MAX, so passing either through a
    // signed type of its own width would turn it negative.
    header.levelFileHash = 0xFEDCBA9876543210ull;
    header.seed = 4000000000u;
    // Keys must stay in ascending order or the file is refused. The lowest int is written as a
    // subtraction because 2147483648 does not fit an int, so negating that literal would give a
    // wider type.
    header.save = {{"GameEconomy", -2147483647 - 1}, {"Name", std::string("Ann \xC3\xA9")}, {"Zero", 0}};
    header.calendarTime = INT64_MIN;
    // Long enough for the last control change, at step 400000.
    replay.frames = 250000;
    replay.finalStateHash = 0x0123456789ABCDEFull;
    // Two events may share frame 0, unlike control changes, which need a step each. The last event
    // is at 499 so that cutting the run to 500 frames leaves the events valid.
    replay.events = {{0, Kind::Click, "Canvas/GeneralUI/PopUpForLockUnlockDialogue/PlayButton", {}, 0},
                     {0, Kind::BackKey, "", {}, 0},
                     {41, Kind::WalkerPlaced, "ThirdPersonCharacter", {-1.5f, 0.25f, 1e6f}, -179.5f},
                     {499, Kind::Click, "Canvas#2/Button", {}, 0}};
    // The gaps between changes are 1, 16, 1 and 399982 steps, and the changes go from a steer
    // nudge of 4 to every field at once. Each entry must differ from the one before it.
    replay.driving = {{0, Drive(64, 0, -64, 64, 0, true)},
                      {1, Drive(64, 0, -60, 64, 0, true)},
                      {17, Drive(64, 0, -56, 64, 0, true)},
                      {18, Drive(-64, 64, 64, 0, 64, false)},
                      {400000, Drive(0, 0, 0, 0, 0, false)}};
    // 4095 is the highest heading, as a full turn is 4096 levels.
    replay.walking = {{0, {64, -64, 4095}}, {3, {0, 1, 0}}};
    return replay;
}

// Compares field by field, so that a failure names the field that was lost.
void ExpectSame(const Replay& a, const Replay& b) {
    EXPECT_EQ(a.header.physicsVersion, b.header.physicsVersion);
    EXPECT_EQ(a.header.fixedStep, b.header.fixedStep);
    EXPECT_EQ(a.header.frameSeconds, b.header.frameSeconds);
    EXPECT_EQ(a.header.start.mode, b.header.start.mode);
    EXPECT_EQ(a.header.start.level, b.header.start.level);
    EXPECT_EQ(a.header.start.vehicleAtRampStart, b.header.start.vehicleAtRampStart);
    EXPECT_EQ(a.header.time.gameTime, b.header.time.gameTime);
    EXPECT_EQ(a.header.time.fixedAccumulator, b.header.time.fixedAccumulator);
    EXPECT_EQ(a.header.time.frameCount, b.header.time.frameCount);
    EXPECT_EQ(a.header.levelFileHash, b.header.levelFileHash);
    EXPECT_EQ(a.header.seed, b.header.seed);
    EXPECT_EQ(a.header.save, b.header.save);
    EXPECT_EQ(a.header.calendarTime, b.header.calendarTime);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.finalStateHash, b.finalStateHash);
    EXPECT_EQ(a.events, b.events);
    EXPECT_EQ(a.driving, b.driving);
    EXPECT_EQ(a.walking, b.walking);
}

TEST(ReplayFile, ReadsBackWhatItWrote) {
    const Replay sample = Sample();
    ReplayReadResult read = DecodeReplay(EncodeReplay(sample));
    ASSERT_TRUE(read.ok()) << read.problem;
    ExpectSame(read.replay, sample);
}

// Completing the last level on the panel opens the next, so any career level from 1 is played.
TEST(ReplayFile, ACareerLevelPastTheSixtyOnThePanelIsRead) {
    for (int level : {61, 1000, INT32_MAX}) {
        Replay replay = Sample();
        replay.header.start.level = level;
        ReplayReadResult read = DecodeReplay(EncodeReplay(replay));
        ASSERT_TRUE(read.ok()) << level << ": " << read.problem;
        EXPECT_EQ(read.replay.header.start.level, level);
    }
}

// Pedal and steering nudges are the bulk of a drive: each is one byte.
TEST(ReplayFile, ANudgeTakesOneByte) {
    Replay replay = Sample();
    const size_t before = EncodeReplay(replay).size();
    const uint32_t lastStep = replay.driving.back().step;
    DriveLevels levels = replay.driving.back().levels;
    // Odd rounds move steer between 0 and 2, even rounds move throttle between 0 and -1, so each
    // entry changes exactly one field. The last one lands at step 400800, still inside the run:
    // 250000 frames at 1/30 s are about 416667 steps of 0.02 s.
    for (uint32_t i = 1; i <= 100; ++i) {
        if (i % 2 == 1)
            levels.steer = levels.steer == 0 ? 2 : 0;
        else
            levels.throttle = levels.throttle == 0 ? -1 : 0;
        replay.driving.push_back({lastStep + i * 8, levels});
    }
    // An exact 100 also means that nothing else in the file grew with the longer list.
    EXPECT_EQ(EncodeReplay(replay).size() - before, 100u);
    ReplayReadResult read = DecodeReplay(EncodeReplay(replay));
    ASSERT_TRUE(read.ok()) << read.problem;
    EXPECT_EQ(read.replay.driving, replay.driving);
}

// Any single byte changed anywhere is refused, never read as another run.
TEST(ReplayFile, EveryChangedByteIsRefused) {
    const std::string bytes = EncodeReplay(Sample());
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::string changed = bytes;
        // Flipping the lowest bit always gives a different byte, whatever its value.
        changed[i] = static_cast<char>(changed[i] ^ 0x01);
        EXPECT_FALSE(DecodeReplay(changed).ok()) << "byte " << i;
        // The cuts run from an empty file to one that lacks only its last byte.
        EXPECT_FALSE(DecodeReplay(std::string_view(bytes).substr(0, i)).ok()) << "cut at " << i;
    }
}

// Values a writer would never produce are refused even under a right checksum.
TEST(ReplayFile, FieldsOutOfRangeAreRefusedSayingWhich) {
    struct Case {
        const char* name;
        void (*change)(Replay&);
        const char* said;
    };
    // Each case spoils one rule of an otherwise valid replay, mostly by the smallest step past its
    // limit, such as steer -65 or heading 4096. The text in said has to appear in the message, so
    // a refusal for another reason fails the case.
    const Case cases[] = {
        {"race level 21",
         [](Replay& r) {
             r.header.start = {RunMode::Race, 21, 0};
         },
         "race level 21"},
        {"vehicle 11", [](Replay& r) { r.header.start.vehicleAtRampStart = 11; }, "vehicle 11"},
        {"first scene with a level",
         [](Replay& r) {
             r.header.start = {RunMode::FirstScene, 3, 0};
         },
         "level 3"},
        {"unknown mode", [](Replay& r) { r.header.start.mode = static_cast<RunMode>(3); }, "unknown mode 3"},
        {"no frame length", [](Replay& r) { r.header.frameSeconds = 0; }, "frame length"},
        {"keys out of order", [](Replay& r) { std::swap(r.header.save[0], r.header.save[1]); },
         "out of order"},
        {"event after the end", [](Replay& r) { r.events.back().frame = r.frames; }, "after the last frame"},
        {"control change after the end", [](Replay& r) { r.frames = 500; },
         "a control change after the last frame"},
        {"walk change after the end",
         [](Replay& r) {
             // The drive change at step 400000 has to go first, or it would be refused before the
             // walk change is tried. 500 frames last about 16.7 s, or 833 steps, so step 1000 is
             // past the end.
             r.driving.pop_back();
             r.frames = 500;
             r.walking.back().step = 1000;
         },
         "a control change after the last frame"},
        // Frames so short that six hours hold more than a count can: the steps still bound the inputs.
        {"a frame far too short", [](Replay& r) { r.header.frameSeconds = 1e-300; },
         "a control change after the last frame"},
        // The crafted file that played silently for hours.
        {"more frames than any run", [](Replay& r) { r.frames = UINT32_MAX; },
         "longer than any recorded run"},
        {"a frame past six hours", [](Replay& r) { r.frames = MostFrames(r.header.frameSeconds) + 1; },
         "longer than any recorded run"},
        {"event without object", [](Replay& r) { r.events[0].path.clear(); }, "without an object"},
        {"steer past full", [](Replay& r) { r.driving[0].levels.steer = -65; }, "out of range"},
        {"two changes at a step", [](Replay& r) { r.driving[2].step = r.driving[1].step; }, "one step"},
        {"a change of nothing", [](Replay& r) { r.driving[1].levels = r.driving[0].levels; },
         "changes nothing"},
        {"heading past a turn", [](Replay& r) { r.walking[0].levels.heading = 4096; }, "out of range"},
    };
    for (const Case& c : cases) {
        Replay replay = Sample();
        c.change(replay);
        // Encoding does not stop the bad value, so the refusal has to come from decoding.
        ReplayReadResult read = DecodeReplay(EncodeReplay(replay));
        EXPECT_FALSE(read.ok()) << c.name;
        EXPECT_NE(read.problem.find(c.said), std::string::npos) << c.name << ": " << read.problem;
    }
}

// The fuzz target's seeds: those that read write a file that reads back to the same run; the rest
// are refused in one line. Seeds of version 1, from before the calendar's time was kept, read too.
TEST(ReplayFile, TheFuzzSeedsReadOrAreRefusedInOneLine) {
    int read = 0;
    std::set<int> versions;
    for (const auto& entry : std::filesystem::directory_iterator(REPLAY_FILE_CORPUS)) {
        std::ifstream file(entry.path(), std::ios::binary);
        // The extra parentheses keep this from being parsed as the declaration of a function.
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ReplayReadResult result = DecodeReplay(bytes);
        if (result.ok()) {
            ReplayReadResult again = DecodeReplay(EncodeReplay(result.replay));
            ASSERT_TRUE(again.ok()) << entry.path() << ": " << again.problem;
            ExpectSame(again.replay, result.replay);
            // A version 1 file has to leave the calendar time empty rather than fill in a number.
            EXPECT_EQ(result.replay.header.calendarTime.has_value(), result.replay.header.formatVersion >= 2);
            versions.insert(result.replay.header.formatVersion);
            ++read;
        } else {
            EXPECT_EQ(result.problem.find('\n'), std::string::npos) << entry.path();
        }
    }
    // Without these two checks an empty folder of seeds would pass, as would one that had lost its
    // version 1 files.
    EXPECT_GE(read, 2);
    EXPECT_EQ(versions, (std::set<int>{1, kReplayFormatVersion}));
}

TEST(ReplayFile, SomethingElseInAReplaysPlaceIsNamedWithoutReadingIt) {
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "special.replay";
    for (const test_support::SpecialFile& kind : test_support::SpecialFiles()) {
        test_support::PutSpecialFile(kind, file);
        const ReplayReadResult read = ReadReplayFile(file);
        // For a folder the message is the path followed by ": is a folder, not a replay file".
        EXPECT_EQ(read.problem, file.string() + ": " + kind.named + ", not a replay file") << kind.what;
    }
    // This removes the link to the device left by the last round, not the device itself.
    std::filesystem::remove_all(file);
}

TEST(ReplayBytes, CountsCannotAskForMoreThanTheFileHolds) {
    ByteWriter out;
    out.Varint(UINT64_MAX);
    ByteReader in(out.bytes());
    EXPECT_EQ(in.Varint(), UINT64_MAX);
    // Every byte of 0xFF says that another follows. At seven bits a byte, ten bytes are enough for
    // 64 bits, so an eleventh is refused.
    const std::string elevenBytes(11, '\xFF');
    ByteReader tooLong(elevenBytes);
    tooLong.Varint();
    EXPECT_FALSE(tooLong.ok());
    // The length says 5 but two bytes follow. The literal is split because a and b are hex digits
    // and would otherwise be read as part of the escape.
    ByteReader shortText(
        "\x05"
        "ab");
    EXPECT_EQ(shortText.String(100), "");
    EXPECT_NE(shortText.problem().find("ends early"), std::string::npos);
}

TEST(ControlLevels, RoundToTheRecordedResolutionAndBack) {
    // Values are limited to full and then scaled by 64: 0.5 gives 32, 1.5 and 2.0 give 64, and
    // -0.33 gives -21.12, rounded to -21.
    const DriveLevels levels = DriveLevels::Of({0.5f, 1.5f, -0.33f, 2.0f, 0.0f, true});
    EXPECT_EQ(levels, Drive(32, 64, -21, 64, 0, true));
    // Levels turned into controls and back must not drift, or a run played from a replay would
    // round to other levels than those recorded.
    EXPECT_EQ(DriveLevels::Of(levels.Controls()), levels);
    // NaN and infinity fall back to the default levels; infinity is not cut to full as 1.5 is.
    EXPECT_EQ(DriveLevels::Of({NAN, 0, INFINITY, 0, 0, false}), DriveLevels{});
    const WalkLevels walk = WalkLevels::Of({0, 1, -3.14159265f});
    // Half a turn to the left is -2048 of 4096 levels, which wraps to 2048 because headings are
    // kept from 0 to 4095.
    EXPECT_EQ(walk.heading, 2048);
    EXPECT_EQ(WalkLevels::Of(walk.Controls()), walk);
}

}  // namespace
}  // namespace scenes::replays
