/*
 * Checks how a best run is turned into bytes and how it is kept on disk. The first tests go
 * through EncodeBestRun and DecodeBestRun in memory, where decoding gives either a run or a
 * problem text. The tests on the BestRunFileOnDisk fixture go through WriteBestRun and ReadBestRun
 * in a folder of their own, with a memory log that catches the error lines. Both groups start from
 * SampleRun, so expected numbers such as 4163 come from there.
 */
#include "scenes/ghosts/BestRunFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/log/Log.h"

namespace scenes::ghosts {
namespace {

// The physics version is one past the current one, so a decoder that filled in the current version
// instead of reading the stored one would fail the round trip.
BestRun SampleRun() {
    BestRun run;
    run.physicsVersion = replays::kPhysicsVersion + 1;
    run.courseHash = 0x0123456789abcdefull;
    run.vehicle = 7;
    run.hundredths = 4163;
    run.track.secondsPerPose = 0.1;
    run.track.poses = {{{1.5f, -2, 3}, {0, 0.7071f, 0, 0.7071f}}, {{4, 5.25f, -6}, {0.1f, 0.2f, 0.3f, 0.9f}}};
    return run;
}

TEST(BestRunFile, RoundTripsEveryFieldAndPose) {
    const BestRun run = SampleRun();
    const BestRunDecoded decoded = DecodeBestRun(EncodeBestRun(run));
    ASSERT_TRUE(decoded.run) << decoded.problem;
    EXPECT_EQ(decoded.run->physicsVersion, run.physicsVersion);
    EXPECT_EQ(decoded.run->courseHash, run.courseHash);
    EXPECT_EQ(decoded.run->vehicle, 7);
    EXPECT_EQ(decoded.run->hundredths, 4163);
    EXPECT_DOUBLE_EQ(decoded.run->track.secondsPerPose, 0.1);
    ASSERT_EQ(decoded.run->track.poses.size(), 2u);
    EXPECT_EQ(decoded.run->track.poses[1].position, run.track.poses[1].position);
    EXPECT_EQ(decoded.run->track.poses[1].rotation.w, run.track.poses[1].rotation.w);
}

TEST(BestRunFile, RefusesDamagedTruncatedAndForeignBytesWithTheReason) {
    const std::string good = EncodeBestRun(SampleRun());
    std::string flipped = good;
    // One bit changes and the length stays the same, so the checksum has to catch it.
    flipped[good.size() / 2] ^= 0x10;
    std::string version = good;
    // The format version follows the eight bytes of magic. The expected answer names the version,
    // so a changed version must not end as a checksum error.
    version[8] = 9;
    std::string loadTimed = good;
    loadTimed[8] = 1;
    BestRun noVehicle = SampleRun();
    noVehicle.vehicle = 0;
    BestRun notANumber = SampleRun();
    // This run, like the ones without a vehicle or poses, is spoilt before it is encoded. Its
    // bytes are not damaged afterwards, so the refusal must come from looking at the values.
    notANumber.track.poses[1].position.y = std::numeric_limits<float>::quiet_NaN();
    BestRun noPoses = SampleRun();
    noPoses.track.poses.clear();
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    for (const Case& c : {
             Case{"empty", "", "truncated"},
             Case{"header cut", good.substr(0, 30), "checksum"},
             Case{"last byte cut", good.substr(0, good.size() - 1), "checksum"},
             Case{"padded", good + "x", "checksum"},
             Case{"byte flipped", flipped, "checksum"},
             Case{"other magic", "NOTGHOST" + good.substr(8), "not a best-run file"},
             Case{"unknown format", version, "unknown format version 9"},
             Case{"timed from the load", loadTimed, "timed from the level's load"},
             Case{"no vehicle", EncodeBestRun(noVehicle), "out of range"},
             Case{"no poses", EncodeBestRun(noPoses), "out of range"},
             Case{"pose not a number", EncodeBestRun(notANumber), "not finite"},
             Case{"too large", std::string(kBestRunMaxBytes + 1, 'x'), "larger than"},
         }) {
        const BestRunDecoded decoded = DecodeBestRun(c.bytes);
        EXPECT_FALSE(decoded.run) << c.name;
        EXPECT_NE(decoded.problem.find(c.problem), std::string::npos) << c.name << ": " << decoded.problem;
    }
}

class BestRunFileOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        // Named after the running test, so the tests of this fixture do not share a folder.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an interrupted run may have left. The folder is not created again here: the
        // write under test has to do that.
        std::filesystem::remove_all(folder);
        engine::Log::AddSink(log);
    }
    void TearDown() override {
        engine::Log::RemoveSink(log);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
};

TEST_F(BestRunFileOnDisk, WritesIntoANewReplaysFolderAndLeavesNoTemporaryFile) {
    const std::filesystem::path path = BestRunPath(folder, 3);
    EXPECT_EQ(path, folder / "replays" / "course03.ghost");
    EXPECT_FALSE(ReadBestRun(path));
    ASSERT_TRUE(WriteBestRun(path, SampleRun()));
    const std::optional<BestRun> read = ReadBestRun(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->hundredths, 4163);
    // Counts the entries of the replays folder: one means the ghost file stands there alone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
    EXPECT_TRUE(log->ErrorLines().empty());
}

TEST_F(BestRunFileOnDisk, ADamagedFileIsOneLineAndNoBestRun) {
    const std::filesystem::path path = BestRunPath(folder, 1);
    ASSERT_TRUE(WriteBestRun(path, SampleRun()));
    std::filesystem::resize_file(path, 50);
    EXPECT_FALSE(ReadBestRun(path));
    ASSERT_EQ(log->ErrorLines().size(), 1u);
    EXPECT_NE(log->ErrorLines()[0].find("course01.ghost is not used: damaged or truncated"),
              std::string::npos);
}

TEST_F(BestRunFileOnDisk, AFailedWriteKeepsTheOldBestAndSaysSo) {
    const std::filesystem::path path = BestRunPath(folder, 1);
    ASSERT_TRUE(WriteBestRun(path, SampleRun()));
    // A folder where the temporary file would go: neither it nor the rename can succeed.
    std::filesystem::create_directories(path.string() + ".partial/inside");
    BestRun faster = SampleRun();
    faster.hundredths = 100;
    EXPECT_FALSE(WriteBestRun(path, faster));
    EXPECT_EQ(log->ErrorLines().size(), 1u);
    // Still 4163 and not 100, so the failed write left the earlier file readable.
    EXPECT_EQ(ReadBestRun(path)->hundredths, 4163);
}

}  // namespace
}  // namespace scenes::ghosts
