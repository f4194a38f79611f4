/*
 * Plays real levels without a window and checks what happens to the best run around them. A test
 * usually puts a file in the best run's place or leaves it empty, starts a level, completes it,
 * and then reads the dialog's texts, the log and the file again. The fixture gives the runtime a
 * data folder of its own, and that folder is what carries a best run from one visit of a level to
 * the next. A level must have released the vehicle before a drive can be timed, so the completing
 * helpers wait for that first.
 */
#include "scenes/ghosts/BestRuns.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/runtime/HeadlessRuntime.h"
#include "game/gameplay/GameManager.h"
#include "platform/analytics_sdk/Analytics.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"
#include "scenes/assets/Assets.h"
#include "scenes/ghosts/BestRunFile.h"
#include "scenes/ghosts/BestRunTimes.h"
#include "scenes/ghosts/GhostDriver.h"
#include "scenes/play/CourseAutopilot.h"
#include "scenes/play/Play.h"
#include "scenes/play/RacePlay.h"
#include "scenes/replays/ReplayPlayer.h"
#include "scenes/replays/RunRecorder.h"
#include "support/SpecialFiles.h"

namespace scenes::ghosts {
namespace {

using engine::GameObject;
using engine::HeadlessRuntime;
namespace play = scenes::play;

// TimeTaken shows the level clock and BestTime the completion line. The two can differ for one
// run, because the clock and the drive are timed over different spans.
constexpr const char* kTimeTaken = "Canvas/GeneralUI/CompleteDialogue/TimeTaken";
constexpr const char* kBestTime = "Canvas/GeneralUI/CompleteDialogue/BestTime";

// The real scenes on a runtime that keeps its files in a folder of its own.
class BestRunsTest : public ::testing::Test {
  protected:
    BestRunsTest() {
        // The process id joins the test's name, so the same test running in two processes at once
        // does not share files.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("ghosts_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::RuntimeOptions options;
        options.dataDirectory = folder;
        headless = std::make_unique<HeadlessRuntime>(options);
        platform::ConnectPlatformServices(headless->runtime());
        scenes::RegisterBuildList(headless->runtime());
        platform::analytics::Analytics::Instance().Initialize(std::nullopt);
    }
    ~BestRunsTest() override {
        // The runtime goes first, while the folder it keeps its files in still exists.
        headless.reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path File() const { return BestRunPath(folder, 1); }
    static GameManager& Manager() { return *GameManager::instance.Value().Get(); }
    // Null both when the scene has no object named Ghost and when that object has no driver, so a
    // test can compare it with nullptr to say that no ghost is raced.
    static GhostDriver* Ghost() {
        GameObject* ghost = HeadlessRuntime::FindPath("Ghost");
        return ghost != nullptr ? ghost->GetComponent<GhostDriver>() : nullptr;
    }
    std::vector<std::string> Logged() { return headless->runtime().log().Lines(); }
    // Searches the whole log since the runtime was made, not just the lines of the current case.
    // Cases that share a runtime therefore need texts that differ.
    bool LoggedWith(std::string_view part) {
        for (const std::string& line : Logged()) {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    // Level 1 from the ramp's start, as after Next.
    void StartLevel() {
        ASSERT_TRUE(play::StartCareerLevel(headless->runtime(), {1, 1}).ok());
        ASSERT_TRUE(play::WaitForLevel(*headless, pace).ok());
    }
    void DriveToTheEnd() {
        // The autopilot is engaged after the release, and the helper insists on a completed level:
        // any other end fails the test.
        ASSERT_TRUE(play::WaitForRelease(*headless, pace).ok());
        ASSERT_TRUE(play::EngageAutopilotOnLevelCourse().ok());
        ASSERT_EQ(play::WaitForEnd(*headless, 180, pace), play::LevelEnd::Completed);
    }
    // A short run that the level completes at once, quicker than driving it.
    void CompleteAfter(double seconds) {
        // Waiting for the release first makes the given seconds count as driving time. After
        // CompleteAfter(1) the kept time is therefore a little over 100 hundredths.
        ASSERT_TRUE(play::WaitForRelease(*headless, pace).ok());
        headless->RunSeconds(seconds, pace.frameSeconds);
        // Completion is called directly, so the vehicle need not reach the end of the course.
        Manager().OnComplete();
        headless->Step(1, pace.frameSeconds);
    }
    void Seed(const BestRun& run) { ASSERT_TRUE(WriteBestRun(File(), run)); }
    // A best that fits level 1, since it carries the hash of that level's course file. The tests
    // take vehicle 1 when they play level 1, so the 2 stored here shows afterwards whether the
    // file still holds the seeded run.
    static BestRun SeedRun(int hundredths) {
        BestRun run;
        run.courseHash = *replays::CourseFileHash(1);
        run.vehicle = 2;
        run.hundredths = hundredths;
        // Two poses make a track that can be encoded; a run without poses is refused when it is
        // read.
        run.track.poses = {{{0, 0, 0}, {}}, {{0, 0, 5}, {}}};
        return run;
    }

    std::filesystem::path folder;
    std::unique_ptr<HeadlessRuntime> headless;
    play::Pace pace;
};

TEST_F(BestRunsTest, AFirstCompletionKeepsTheRunAndTheNextVisitRacesItsGhost) {
    StartLevel();
    EXPECT_EQ(Ghost(), nullptr);
    DriveToTheEnd();
    // The dialog's clock is read now, because the second visit further down starts the level
    // again.
    const std::optional<int> clock = HundredthsOfClock(HeadlessRuntime::TextAt(kTimeTaken));
    ASSERT_TRUE(clock);
    const std::optional<BestRun> kept = ReadBestRun(File());
    ASSERT_TRUE(kept);
    EXPECT_EQ(HeadlessRuntime::TextAt(kBestTime), "NEW BEST " + BestTimeText(kept->hundredths));
    // The drive alone, as long as its ghost's track; the level clock also runs to the completion dialog,
    // two seconds after the parking.
    EXPECT_NEAR(kept->hundredths / 100.0, kept->track.Duration(), 0.1);
    // Both values are hundredths, so 200 stands for the two seconds.
    EXPECT_GE(*clock - kept->hundredths, 200);
    EXPECT_EQ(kept->vehicle, 1);
    EXPECT_EQ(kept->courseHash, replays::CourseFileHash(1));
    EXPECT_GT(kept->track.Duration(), 20.0);

    StartLevel();
    GhostDriver* ghost = Ghost();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(HeadlessRuntime::FindPath("Canvas/HUD/GhostOutOfDate"), nullptr);
    // The player waits at the start; the ghost drives off along the kept track.
    ASSERT_TRUE(play::WaitForRelease(*headless, pace).ok());
    headless->RunSeconds(5, pace.frameSeconds);
    EXPECT_TRUE(ghost->look.model->activeSelf());
    const double elapsed = *ghost->Elapsed();
    EXPECT_GT(elapsed, 4.5);
    // The expected place is taken from the kept track at the ghost's own elapsed time, so a small
    // delay in its start does not matter.
    EXPECT_LT(engine::Vector3::Distance(ghost->transform().Position(), kept->track.At(elapsed).position),
              0.5f);
    // Rules out a track that hardly moves, for which the comparison above would hold as well.
    EXPECT_GT(engine::Vector3::Distance(ghost->transform().Position(), kept->track.poses.front().position),
              10);
}

// Time spent on foot before taking the vehicle is the level clock's, not the drive's. Level 2, as level
// 1's intro stops the clock.
TEST_F(BestRunsTest, TheDriveIsTimedFromTheVehiclesRelease) {
    ASSERT_TRUE(play::StartCareerLevel(headless->runtime(), {2, std::nullopt}).ok());
    ASSERT_TRUE(play::WaitForLevel(*headless, pace).ok());
    // These 20 seconds pass before a vehicle is taken. They must show in the level clock, at least
    // 2000 hundredths, but not in the kept time, which has to stay under 300.
    headless->RunSeconds(20, pace.frameSeconds);
    ASSERT_TRUE(play::TakeVehicle(*headless, 1, pace).ok());
    CompleteAfter(1);
    const std::optional<BestRun> kept = ReadBestRun(BestRunPath(folder, 2));
    ASSERT_TRUE(kept);
    EXPECT_GE(*HundredthsOfClock(HeadlessRuntime::TextAt(kTimeTaken)), 2000);
    EXPECT_GE(kept->hundredths, 100);
    EXPECT_LT(kept->hundredths, 300);
    EXPECT_EQ(HeadlessRuntime::TextAt(kBestTime), "NEW BEST " + BestTimeText(kept->hundredths));
}

TEST_F(BestRunsTest, ARunRecordedFromTheLevelsStartKeepsItsReplayBesideTheGhostAndItMatches) {
    // Recorded from the gap where the level starts, as the headless run and the window do.
    replays::RunRecorder recorder;
    ASSERT_TRUE(play::StartCareerLevel(headless->runtime(), {1, 1}).ok());
    // The recorder starts after the level is asked for and before waiting for it, so the frames in
    // which the level comes up are part of the recording.
    ASSERT_EQ(recorder.Start(headless->runtime(), {replays::RunMode::Career, 1, 1}, pace.frameSeconds), "");
    ASSERT_TRUE(play::WaitForLevel(*headless, pace).ok());
    DriveToTheEnd();
    headless->Step(1, pace.frameSeconds);
    // The replay has the ghost file's name with another extension: course01.ghost becomes
    // course01.replay.
    const std::filesystem::path replay = std::filesystem::path(File()).replace_extension(".replay");
    ASSERT_TRUE(std::filesystem::exists(replay));
    recorder.Finish();
    // The first runtime is gone before a second one is made for the playback, so the replay has to
    // work from its file and not from anything left in the running scene.
    headless.reset();

    HeadlessRuntime again;
    platform::ConnectPlatformServices(again.runtime());
    scenes::RegisterBuildList(again.runtime());
    replays::ReplayOpenResult opened = replays::ReplayPlayer::Open(replay);
    ASSERT_TRUE(opened.ok()) << opened.problem;
    ASSERT_EQ(opened.player->Start(again.runtime()), "");
    // Steps with the frame length stored in the replay, not with this test's pace, since other
    // step lengths would not repeat the recorded run.
    while (!opened.player->Done())
        again.Step(1, opened.player->replay().header.frameSeconds);
    EXPECT_TRUE(opened.player->Verdict().matched) << opened.player->Verdict().line;
}

TEST_F(BestRunsTest, ARecordingOfAnotherLevelKeepsNoReplay) {
    // Recorded from the gap where the level starts, as the headless run and the window do.
    replays::RunRecorder recorder;
    ASSERT_TRUE(play::StartCareerLevel(headless->runtime(), {1, 1}).ok());
    // The recorder is told career level 2 while level 1 is being played. The best run must still
    // be kept, just without a replay beside it.
    ASSERT_EQ(recorder.Start(headless->runtime(), {replays::RunMode::Career, 2, 1}, pace.frameSeconds), "");
    ASSERT_TRUE(play::WaitForLevel(*headless, pace).ok());
    CompleteAfter(1);
    headless->Step(1, pace.frameSeconds);
    EXPECT_TRUE(ReadBestRun(File()));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(File()).replace_extension(".replay")));
}

TEST_F(BestRunsTest, OnlyAFasterRunReplacesTheKeptBest) {
    struct Case {
        int kept;
        bool replaced;
    };
    // A completion after about one second lies between the two seeds: it cannot beat 1 hundredth
    // and easily beats 999999.
    for (const Case& c : {Case{1, false}, Case{999999, true}}) {
        SCOPED_TRACE(c.kept);
        Seed(SeedRun(c.kept));
        StartLevel();
        CompleteAfter(1);
        const std::string line = HeadlessRuntime::TextAt(kBestTime);
        EXPECT_EQ(line.starts_with("NEW BEST"), c.replaced) << line;
        EXPECT_EQ(ReadBestRun(File())->hundredths == c.kept, !c.replaced);
        // The vehicle tells whose run is in the file: 1 for the run just played, 2 for the seed.
        EXPECT_EQ(ReadBestRun(File())->vehicle, c.replaced ? 1 : 2);
    }
}

TEST_F(BestRunsTest, AGhostOfOtherPhysicsIsMarkedOutOfDateAndOneOfAnotherCourseFileIsNotShown) {
    // Faster than any run: only a best of another course file is replaced by one.
    BestRun otherPhysics = SeedRun(1);
    otherPhysics.physicsVersion = replays::kPhysicsVersion + 1;
    BestRun otherCourse = SeedRun(1);
    // Flipping the lowest bit is enough to make the hash differ from the real file's.
    otherCourse.courseHash ^= 1;
    struct Case {
        const char* name;
        BestRun seed;
        bool ghost;
        const char* logged;
    };
    for (const Case& c : {Case{"other physics", otherPhysics, true, "physics version"},
                          Case{"other course", otherCourse, false, "another version of the course"}}) {
        SCOPED_TRACE(c.name);
        Seed(c.seed);
        StartLevel();
        EXPECT_EQ(Ghost() != nullptr, c.ghost);
        EXPECT_EQ(HeadlessRuntime::FindPath("Canvas/HUD/GhostOutOfDate") != nullptr, c.ghost);
        EXPECT_TRUE(LoggedWith(c.logged));
        CompleteAfter(1);
        // Both seeds last 1 hundredth, so a played run is slower than either. The best of other
        // physics therefore stays, while the one of another course is replaced although its time
        // is lower.
        EXPECT_EQ(ReadBestRun(File())->vehicle == 1, !c.ghost);
    }
}

// Neither a damaged best nor one timed from the level's load by an earlier version is raced or set
// against the drive: one error line saying why, and the next completion is the first best.
TEST_F(BestRunsTest, AnUnusableBestIsOneErrorLineAndTheNextCompletionReplacesIt) {
    // With a time of 1 hundredth, a seed that was wrongly accepted would show up below: the
    // completion after a second could not be a new best against it.
    std::string damaged = EncodeBestRun(SeedRun(1));
    damaged[damaged.size() / 2] ^= 0x10;
    std::string loadTimed = EncodeBestRun(SeedRun(1));
    loadTimed[8] = 1;  // the format version
    struct Case {
        const char* name;
        std::string bytes;
        const char* logged;
    };
    for (const Case& c : {Case{"damaged", damaged, "checksum"},
                          Case{"timed from the load", loadTimed, "timed from the level's load"}}) {
        SCOPED_TRACE(c.name);
        // The bytes are written past WriteBestRun, and an ofstream does not create missing
        // folders.
        std::filesystem::create_directories(File().parent_path());
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << c.bytes;
        // The log goes on through both cases, so new lines are counted from here.
        const size_t errors = headless->runtime().log().ErrorLines().size();
        StartLevel();
        EXPECT_EQ(Ghost(), nullptr);
        ASSERT_EQ(headless->runtime().log().ErrorLines().size(), errors + 1);
        EXPECT_NE(headless->runtime().log().ErrorLines().back().find(c.logged), std::string::npos);
        CompleteAfter(1);
        EXPECT_TRUE(HeadlessRuntime::TextAt(kBestTime).starts_with("NEW BEST 0:01."))
            << HeadlessRuntime::TextAt(kBestTime);
        ASSERT_TRUE(ReadBestRun(File()));
        EXPECT_EQ(ReadBestRun(File())->vehicle, 1);
    }
}

TEST_F(BestRunsTest, SomethingElseInTheBestRunsPlaceIsOneLineAndTheRunGoesOnWithoutIt) {
    for (const test_support::SpecialFile& kind : test_support::SpecialFiles()) {
        SCOPED_TRACE(kind.what);
        test_support::PutSpecialFile(kind, File());
        const size_t before = headless->runtime().log().ErrorLines().size();
        StartLevel();
        EXPECT_EQ(Ghost(), nullptr);
        CompleteAfter(1);
        // Read after the completion, so the single line covers loading the level and finishing it:
        // the second part must not complain again.
        const std::vector<std::string> errors = headless->runtime().log().ErrorLines();
        ASSERT_EQ(errors.size(), before + 1);
        EXPECT_NE(errors.back().find(std::string("course01.ghost is not used: ") + kind.named),
                  std::string::npos)
            << errors.back();
        // Removes whatever kind was put there, even a folder with contents, so the next kind
        // starts from an empty place.
        std::filesystem::remove_all(File());
    }
}

// The level-file hash reads the course as its loader does: what stands in its place is said once, by
// the course's build, and the level goes on without a best run.
TEST_F(BestRunsTest, SomethingElseInTheCoursesPlaceIsOneLine) {
    // A copy of the assets is spoilt, and the shipped files stay as they are.
    const std::filesystem::path assets = folder / "assets";
    std::filesystem::copy(scenes::AssetDirectory(), assets, std::filesystem::copy_options::recursive);
    setenv("SKYRAMP_ASSET_DIR", assets.c_str(), 1);
    for (const test_support::SpecialFile& kind : test_support::SpecialFiles()) {
        SCOPED_TRACE(kind.what);
        test_support::PutSpecialFile(kind, assets / "levels" / "ramp01.json");
        const size_t before = headless->runtime().log().ErrorLines().size();
        // The scene is built without its course; it does not wake as a level.
        ASSERT_TRUE(play::StartCareerLevel(headless->runtime(), {1, 1}).ok());
        // Two steps stand in for WaitForLevel, which would wait for a level that does not come up.
        headless->Step(2, pace.frameSeconds);
        const std::vector<std::string> errors = headless->runtime().log().ErrorLines();
        ASSERT_EQ(errors.size(), before + 1);
        EXPECT_EQ(errors.back(), std::string("ramp01.json: (file): ") + kind.named + ", not a course file");
        EXPECT_EQ(HeadlessRuntime::FindPath("BestRun"), nullptr);
    }
    // The variable belongs to the whole process, so leaving it set would send later tests to this
    // test's folder.
    unsetenv("SKYRAMP_ASSET_DIR");
}

TEST_F(BestRunsTest, ARaceLevelHasNoGhostAndKeepsNoRun) {
    // A best for course 1 lies ready, so the missing ghost is due to the race and not to a missing
    // file.
    Seed(SeedRun(4000));
    ASSERT_TRUE(play::StartRaceLevel(headless->runtime(), 1).ok());
    ASSERT_TRUE(play::WaitForLevel(*headless, pace).ok());
    EXPECT_EQ(Ghost(), nullptr);
    EXPECT_EQ(HeadlessRuntime::FindPath("BestRun"), nullptr);
}

}  // namespace
}  // namespace scenes::ghosts
