/*
 * Drives career levels headless and checks what a run reports: how it ended, where its coins came
 * from, what it opened and how its account words this. Most of the work goes through a fixture
 * whose Play runs one level on the fixture's save and copies the results out. Other tests cover
 * the kept best time, the wording of the level clock, refused choices and a course file that
 * cannot be parsed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/career/CareerAccount.h"
#include "app/career/CareerChoice.h"
#include "app/career/CareerRun.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/core/PrefsKeys.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"
#include "scenes/assets/Assets.h"

namespace {

namespace keys = core::keys;

// A fresh game with the real build list and an in-memory save.
class CareerRunTest : public ::testing::Test {
  protected:
    CareerRunTest() {
        platform::ConnectPlatformServices(headless.runtime());
        scenes::RegisterBuildList(headless.runtime());
    }
    // Keeps the report and account after the run object is gone. The next call overwrites both, so
    // a test that needs an earlier report has to copy it. The save stays in the fixture's runtime,
    // so a second call goes on from what the first one opened.
    int Play(career::CareerRunOptions options = {}) {
        career::CareerRun run(headless, options);
        int status = run.Run();
        report = run.report();
        account = run.Account();
        return status;
    }
    engine::HeadlessRuntime headless;
    career::CareerRunReport report;
    std::string account;
};

// WithParamInterface adds the level number alone, because the fixture already derives from
// ::testing::Test.
class EveryCourse : public CareerRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryCourse, VehicleOneDrivesItToTheEndAndParks) {
    int level = GetParam();
    // This save owns vehicle 1 and opens just the level under test; the levels before it get no
    // keys.
    engine::Prefs::SetInt(keys::EconomyIntialized, 1);
    engine::Prefs::SetInt(keys::VehicleNumber(1), 1);
    engine::Prefs::SetInt(keys::RampNumber(level), 1);
    engine::Prefs::SetInt(keys::RampsUnlocked, level);
    career::CareerRunOptions options;
    options.level = level;
    // Stops the test here, because the sums below mean nothing for a drive that did not finish.
    ASSERT_EQ(Play(options), career::kRunCompleted) << account;
    EXPECT_GE(report.checkpointsPassed, 2) << account;
    // Together with the next check this holds the prize to 300 up to 499.
    EXPECT_GE(report.prize, 300) << account;
    EXPECT_LT(report.prize, 500) << account;
    // The opened level must be in the report and also in the save, where the next run looks for
    // it.
    EXPECT_EQ(report.levelOpened, level + 1);
    EXPECT_EQ(engine::Prefs::GetInt(keys::RampNumber(level + 1)), 1);
    // Every coin of the balance is accounted for, part by part, each counted as it was paid.
    EXPECT_GT(report.coinsPicked, 0) << account;
    // A checkpoint pays 25, so two of them make 50.
    EXPECT_EQ(report.coinsOnCheckpoints, report.checkpointsPassed * 25) << account;
    // For example, 100 coins before, 50 on checkpoints, 30 on pick-ups, 40 on parking and a prize
    // of 300 must leave 520.
    EXPECT_EQ(report.balance, report.balanceBefore + report.coinsOnCheckpoints + report.coinsOnPickUps +
                                  report.coinsOnParking + report.prize)
        << account;
}

// Range leaves out its end, so this plays levels 1 to 20.
INSTANTIATE_TEST_SUITE_P(Ramps, EveryCourse, ::testing::Range(1, 21));

// Neither call names a level, so the second run has to pick the one that the first opened.
TEST_F(CareerRunTest, AFreshSavePlaysLevelOneAndTheNextRunPlaysLevelTwo) {
    ASSERT_EQ(Play(), career::kRunCompleted) << account;
    EXPECT_EQ(report.level, 1);
    // Holds because a fresh save starts without coins; after a second run the balance would
    // include the first run's earnings.
    EXPECT_EQ(report.balance, report.coinsEarned);
    ASSERT_EQ(Play(), career::kRunCompleted) << account;
    EXPECT_EQ(report.level, 2);
}

TEST_F(CareerRunTest, TheAccountSaysWhatTheLevelPaidAndOpened) {
    // Level 2 of a fresh save always gives a chest.
    ASSERT_EQ(Play(), career::kRunCompleted) << account;
    // The first run is there to open level 2; the checks from here on read the report and account
    // of this second run.
    ASSERT_EQ(Play(), career::kRunCompleted) << account;
    EXPECT_EQ(report.coinsEarned, report.coinsOnCourse + report.coinsOnParking + report.prize) << account;
    EXPECT_GT(report.coinsOnParking, 0) << account;
    EXPECT_TRUE(report.chestOpened) << account;
    EXPECT_GT(report.piecesAdded, 0) << account;
    EXPECT_NE(account.find("(minutes:seconds)"), std::string::npos) << account;
    // The expected text is built from the report's own numbers, so with 40 and 300 the account
    // must say "parking 40, prize 300".
    EXPECT_NE(account.find("parking " + std::to_string(report.coinsOnParking) + ", prize " +
                           std::to_string(report.prize)),
              std::string::npos)
        << account;
    EXPECT_NE(account.find("pieces added to the blueprint of vehicle " + std::to_string(report.chestVehicle)),
              std::string::npos)
        << account;
}

TEST_F(CareerRunTest, AVehicleWhoseBlueprintIsCompletedIsReportedUnlocked) {
    career::CareerRunReport unlocking;
    // Each run plays on in the same save, so blueprint pieces add up from run to run. The limit of
    // six makes a blueprint that is never completed a failure instead of an endless loop.
    for (int run = 0; run < 6 && unlocking.vehiclesUnlocked.empty(); ++run) {
        ASSERT_EQ(Play(), career::kRunCompleted) << account;
        unlocking = report;
    }
    // Has to stop the test when the list is empty, since front() on an empty vector is undefined.
    ASSERT_FALSE(unlocking.vehiclesUnlocked.empty()) << account;
    EXPECT_EQ(engine::Prefs::GetInt(keys::VehicleNumber(unlocking.vehiclesUnlocked.front())), 1);
}

// With a data folder the account sets the drive against the kept best, as the completion dialog does;
// the same autopilot drive again ties it.
TEST(CareerRunBestTest, TheAccountSetsTheDriveAgainstTheKeptBest) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("career_best_runs-" + std::to_string(getpid()));
    // A best time left over from an earlier run would keep the first visit from being a new best.
    std::filesystem::remove_all(folder);
    // The fixture's runtime is made without a data folder, so this test makes its own and repeats
    // the setup.
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataDirectory = folder;
    engine::HeadlessRuntime headless(runtimeOptions);
    platform::ConnectPlatformServices(headless.runtime());
    scenes::RegisterBuildList(headless.runtime());
    engine::Prefs::SetInt(keys::EconomyIntialized, 1);
    engine::Prefs::SetInt(keys::VehicleNumber(1), 1);
    engine::Prefs::SetInt(keys::RampNumber(1), 1);
    engine::Prefs::SetInt(keys::RampsUnlocked, 1);
    career::CareerRunOptions options;
    // The level is fixed because the first visit opens level 2, and the default would then move on
    // to a course with no best yet.
    options.level = 1;
    std::string first;
    for (int visit = 0; visit < 2; ++visit) {
        career::CareerRun run(headless, options);
        ASSERT_EQ(run.Run(), career::kRunCompleted) << run.Account();
        const std::string& line = run.report().bestRun;
        if (visit == 0) {
            ASSERT_TRUE(line.starts_with("NEW BEST 0:")) << line;
            // Keeps the time alone: if the line is "NEW BEST 0:42.10", the second visit must read
            // "best 0:42.10 (+0.00 s)".
            first = line.substr(std::string("NEW BEST ").size());
        } else {
            EXPECT_EQ(line, "best " + first + " (+0.00 s)");
        }
        // The newlines on both sides demand that the best run has a line of its own in the
        // account.
        EXPECT_NE(run.Account().find("\n  best run (release to parking): " + line + "\n"), std::string::npos)
            << run.Account();
    }
    std::filesystem::remove_all(folder);
}

// The three fields are minutes, seconds and hundredths. Minutes lose a leading zero but keep one
// digit, so 00 reads as 0, and they may run to three digits.
TEST(ReadableTimeTest, TheLevelClockReadsAsMinutesAndSeconds) {
    struct Case {
        const char* clock;
        const char* readable;
    } cases[] = {
        {"01:23:45", "1:23.45 (minutes:seconds)"},
        {"00:05:07", "0:05.07 (minutes:seconds)"},
        {"125:00:00", "125:00.00 (minutes:seconds)"},
        {"01:75:00", "01:75:00"},  // not a clock reading: shown as it is
        {"-", "-"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(career::ReadableTime(test.clock), test.readable) << test.clock;
}

TEST_F(CareerRunTest, BadInputIsRefusedWithTheReasonAloneBeforeAnythingRuns) {
    engine::Prefs::SetInt(keys::EconomyIntialized, 1);
    engine::Prefs::SetInt(keys::RampNumber(1), 1);
    engine::Prefs::SetInt(keys::RampNumber(2), 1);
    engine::Prefs::SetInt(keys::RampsUnlocked, 2);
    engine::Prefs::SetInt(keys::VehicleNumber(3), 1);
    // A row has one thing wrong: a bad level comes with vehicle 1, and a bad vehicle with level 1
    // or with the level left to the default.
    struct Case {
        std::optional<int> level;
        std::optional<int> vehicle;
        const char* reason;
    } cases[] = {
        {0, 1, "level 0 does not exist (levels start at 1)"},
        {-7, 1, "level -7 does not exist (levels start at 1)"},
        {5, 1, "level 5 is not open yet; the furthest open level is 2"},
        {1, 11, "vehicle 11 does not exist (vehicles are 1 to 10)"},
        {1, 0, "vehicle 0 does not exist (vehicles are 1 to 10)"},
        {std::nullopt, 2, "vehicle 2 is locked; the vehicles you own are 1, 3"},
    };
    for (const Case& test : cases) {
        career::CareerRunOptions options;
        options.level = test.level;
        options.vehicle = test.vehicle;
        EXPECT_EQ(Play(options), career::kRunBadInput) << test.reason;
        EXPECT_EQ(report.outcome, test.reason);
        // The test never writes this key, so 0 shows that no level was selected. The rows share
        // one save, so a write in one row would fail the later ones too.
        EXPECT_EQ(engine::Prefs::GetInt(keys::selected_level_is), 0) << "nothing may start: " << test.reason;
    }
}

TEST(CareerChoiceTest, VehicleOneIsAlwaysOwnedAndTheDefaultIsTheFurthestOpenLevel) {
    // Nothing is played here, so the platform services and the build list are not needed.
    engine::HeadlessRuntime headless;
    engine::Prefs::SetInt(keys::EconomyIntialized, 1);
    engine::Prefs::SetInt(keys::RampNumber(3), 1);
    engine::Prefs::SetInt(keys::RampsUnlocked, 3);
    // An old save without the key of vehicle 1.
    career::CareerChoice choice = career::ChooseLevelAndVehicle(std::nullopt, std::nullopt);
    EXPECT_EQ(choice.problem, std::nullopt);
    EXPECT_EQ(choice.level, 3);
    EXPECT_EQ(choice.vehicle, 1);
}

// A copy of the real levels with one course broken.
class BrokenCourseTest : public CareerRunTest {
  protected:
    void SetUp() override {
        assets_ =
            std::filesystem::temp_directory_path() / ("skyramp-broken-course-" + std::to_string(getpid()));
        std::filesystem::remove_all(assets_);
        std::filesystem::create_directories(assets_);
        // Copied before SKYRAMP_ASSET_DIR is pointed at this folder, so that the source is the
        // real levels and not the copy itself.
        std::filesystem::copy(scenes::AssetDirectory() / "levels", assets_ / "levels",
                              std::filesystem::copy_options::recursive);
        // Opening the stream empties the copied file, and the text written leaves its JSON object
        // unclosed. The temporary stream closes at the end of the statement, so the file is
        // complete on disk before a run reads it.
        std::ofstream(assets_ / "levels" / "ramp01.json") << "{ \"ramp\": 1, ";
        setenv("SKYRAMP_ASSET_DIR", assets_.c_str(), 1);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a later test would otherwise look for
        // its levels in the removed folder.
        unsetenv("SKYRAMP_ASSET_DIR");
        std::filesystem::remove_all(assets_);
    }
    std::filesystem::path assets_;
};

TEST_F(BrokenCourseTest, ABrokenCourseOfTheLevelIsBadInputNamingTheFile) {
    // With no options on a fresh save the run picks level 1, whose course file is the broken one.
    EXPECT_EQ(Play(), career::kRunBadInput) << account;
    EXPECT_NE(report.outcome.find("ramp01.json"), std::string::npos) << report.outcome;
}

}  // namespace
