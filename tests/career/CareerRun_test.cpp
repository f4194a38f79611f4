/*
 * Plays complete career runs without a window and checks their status, their report and the save
 * they leave behind. Each test gets its own runtime, and each Play() puts a new CareerRun on it,
 * so progress saved by one run is what the next one starts from. The parameterised suite drives
 * the courses one by one, while the other tests cover the choice of level and refused options.
 */
#include <gtest/gtest.h>

#include "app/career/CareerRun.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/core/PrefsKeys.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"

namespace {

namespace keys = core::keys;

// A fresh game with the real build list and an in-memory save.
class CareerRunTest : public ::testing::Test {
  protected:
    CareerRunTest() {
        platform::ConnectPlatformServices(headless.runtime());
        scenes::RegisterBuildList(headless.runtime());
    }
    // Copies the report and the account out before the run is destroyed on return, so that the
    // tests can check them and print them on failure.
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

// CareerRunTest is already a gtest Test, so the parameter is mixed in through WithParamInterface.
class EveryCourse : public CareerRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryCourse, VehicleOneDrivesItToTheEndAndParks) {
    int level = GetParam();
    // Writes the progress by hand so that a late course can be played directly; on a fresh save,
    // level 5 would be refused as not open yet.
    engine::Prefs::SetInt(keys::EconomyIntialized, 1);
    engine::Prefs::SetInt(keys::VehicleNumber(1), 1);
    engine::Prefs::SetInt(keys::RampNumber(level), 1);
    engine::Prefs::SetInt(keys::RampsUnlocked, level);
    career::CareerRunOptions options;
    options.level = level;
    ASSERT_EQ(Play(options), career::kRunCompleted) << account;
    EXPECT_GE(report.checkpointsPassed, 2) << account;
    EXPECT_GE(report.prize, 300) << account;
    EXPECT_LT(report.prize, 500) << account;
    EXPECT_EQ(report.levelOpened, level + 1);
    EXPECT_EQ(engine::Prefs::GetInt(keys::RampNumber(level + 1)), 1);
}

// Range leaves out its end value, so the levels are 1 to 20. The last of them is also expected to
// open the next number, 21.
INSTANTIATE_TEST_SUITE_P(Ramps, EveryCourse, ::testing::Range(1, 21));

TEST_F(CareerRunTest, AFreshSavePlaysLevelOneAndTheNextRunPlaysLevelTwo) {
    ASSERT_EQ(Play(), career::kRunCompleted) << account;
    EXPECT_EQ(report.level, 1);
    // Equal because a fresh save starts without coins.
    EXPECT_EQ(report.balance, report.coinsEarned);
    // No level is given, so the run has to pick level 2 from what the first run saved.
    ASSERT_EQ(Play(), career::kRunCompleted) << account;
    EXPECT_EQ(report.level, 2);
}

TEST_F(CareerRunTest, BadInputIsRefusedBeforeAnythingRuns) {
    struct Case {
        std::optional<int> level;
        int vehicle;
        const char* reason;
    } cases[] = {
        {0, 1, "level 0 does not exist"},
        {5, 1, "level 5 is not open yet"},
        {1, 11, "vehicle 11 does not exist"},
        {1, 2, "vehicle 2 is locked"},
    };
    // The cases share one save, in which nothing has been won, so level 5 and vehicle 2 are still
    // closed when their turn comes.
    for (const Case& test : cases) {
        career::CareerRunOptions options;
        options.level = test.level;
        options.vehicle = test.vehicle;
        EXPECT_EQ(Play(options), career::kRunBadInput) << test.reason;
        EXPECT_NE(report.outcome.find(test.reason), std::string::npos) << report.outcome;
    }
}

}  // namespace
