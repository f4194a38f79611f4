#include "app/career/RaceRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/career/CareerRun.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/race/RaceSetUp.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"
#include "scenes/assets/Assets.h"
#include "support/SpecialFiles.h"

namespace {

class RaceRunFixture : public ::testing::Test {
  protected:
    RaceRunFixture() {
        platform::ConnectPlatformServices(headless.runtime());
        scenes::RegisterBuildList(headless.runtime());
    }
    engine::HeadlessRuntime headless;
};

class RaceRunTest : public RaceRunFixture, public ::testing::WithParamInterface<int> {};

// Every racer, the player's autopilot and the opponents, comes round every circuit to the finish.
// Seeded as `skyramp --headless --race L --seed 1`, which draws vehicle 10 from race level 9 on.
TEST_P(RaceRunTest, EveryRacerFinishes) {
    engine::Random::Seed(1);
    career::RaceRun race(headless, {GetParam()});
    ASSERT_EQ(race.Run(), career::kRunCompleted) << race.Account();
    EXPECT_EQ(race.report().outcome, "every racer finished") << race.Account();
    for (const career::RacerResult& racer : race.report().racers)
        EXPECT_TRUE(racer.finished) << racer.name;
    EXPECT_NE(race.Account().find("time: "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(AllCircuits, RaceRunTest, ::testing::Range(1, 21));

class RaceDrivingTest : public RaceRunFixture,
                        public ::testing::WithParamInterface<std::tuple<int, career::RaceDriving>> {};

// A player who stands mid-race, or lets the car roll on after the line: the opponents coming up slow
// for it or pass it, and a finished race is never failed by a car knocked off the road afterwards.
TEST_P(RaceDrivingTest, NoOpponentRunsIntoThePlayerAndAFinishStaysAFinish) {
    const auto [level, driving] = GetParam();
    engine::Random::Seed(1);
    career::RaceRun race(headless, {level, 1.0 / 30.0, 600.0, driving});
    ASSERT_EQ(race.Run(), career::kRunCompleted) << race.Account();
    EXPECT_EQ(race.report().outcome, "every racer finished") << race.Account();
    EXPECT_EQ(race.report().hitsFromBehind, 0) << race.Account();
}

INSTANTIATE_TEST_SUITE_P(AllCircuits, RaceDrivingTest,
                         ::testing::Combine(::testing::Range(1, 21),
                                            ::testing::Values(career::RaceDriving::Stop,
                                                              career::RaceDriving::Coast)));

// The first seed whose first draw from the race levels' vehicle table gives this vehicle.
uint32_t SeedDrawing(int vehicle) {
    // Finds the index of the vehicle in the table. The vehicle must be in it: for another, slot
    // would be the table's size, which is no entry, and the search below has no end of its own.
    const auto slot = std::find(std::begin(race::kDrawnVehicles), std::end(race::kDrawnVehicles), vehicle) -
                      std::begin(race::kDrawnVehicles);
    for (uint32_t seed = 1;; ++seed) {
        engine::Random::Seed(seed);
        if (engine::Random::Range(0, static_cast<int>(std::size(race::kDrawnVehicles))) == slot)
            return seed;
    }
}

class DrawnVehicleRaceTest : public RaceRunFixture,
                             public ::testing::WithParamInterface<std::tuple<int, int>> {};

// From race level 9 on the player's vehicle is drawn: every racer finishes whichever it is.
TEST_P(DrawnVehicleRaceTest, EveryRacerFinishes) {
    const auto [level, vehicle] = GetParam();
    // Seeds again although the search has just done so, because its trial draw used up the number
    // that the race must get.
    engine::Random::Seed(SeedDrawing(vehicle));
    career::RaceRun race(headless, {level});
    ASSERT_EQ(race.Run(), career::kRunCompleted) << race.Account();
    // Shows that the seed did its work; without this the test could pass on another vehicle.
    ASSERT_EQ(race.report().vehicle, vehicle) << race.Account();
    EXPECT_EQ(race.report().outcome, "every racer finished") << race.Account();
}

// Twelve levels, 9 to 20, each with every entry of the table.
INSTANTIATE_TEST_SUITE_P(DrawnVehicles, DrawnVehicleRaceTest,
                         ::testing::Combine(::testing::Range(9, 21),
                                            ::testing::ValuesIn(race::kDrawnVehicles)));

double MeanOpponentSeconds(int difficulty) {
    engine::HeadlessRuntime headless;
    platform::ConnectPlatformServices(headless.runtime());
    scenes::RegisterBuildList(headless.runtime());
    // The same seed and level on each call leave AiDifficulty as the one difference. Level 6 lies
    // below 9, where the drawing of the player's vehicle begins.
    engine::Random::Seed(1);
    engine::Prefs::SetInt("AiDifficulty", difficulty);
    career::RaceRun race(headless, {6});
    EXPECT_EQ(race.Run(), career::kRunCompleted) << race.Account();
    double total = 0;
    int opponents = 0;
    for (const career::RacerResult& racer : race.report().racers) {
        if (!racer.player && racer.finished) {
            total += racer.seconds;
            ++opponents;
        }
    }
    // A missing opponent would skew the mean, since only those who finished are added up.
    EXPECT_EQ(opponents, 3) << race.Account();
    // Gives 0 rather than dividing by zero when no opponent finished; the check above has failed
    // by then.
    return opponents > 0 ? total / opponents : 0;
}

TEST(RaceRunDifficultyTest, AHigherDifficultyBringsTheOpponentsInSooner) {
    EXPECT_LT(MeanOpponentSeconds(4), MeanOpponentSeconds(0));
}

TEST(RaceRunLevelTest, ALevelThatDoesNotExistIsBadInput) {
    engine::HeadlessRuntime headless;
    // One past the last level. A bare runtime is enough, as the refusal comes before services or
    // scenes are needed.
    career::RaceRun race(headless, {21});
    EXPECT_EQ(race.Run(), career::kRunBadInput);
    EXPECT_EQ(race.report().outcome, "race level 21 does not exist (1 to 20)");
}

// A circuit file that is refused, or something else in its place, is bad input in the file's one line,
// before any race scene is built (whose parts would each report the missing circuit again).
TEST(RaceRunLevelTest, ARefusedCircuitFileIsBadInputInOneLine) {
    const std::filesystem::path assets = std::filesystem::path(::testing::TempDir()) / "broken-circuit";
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets);
    std::filesystem::copy(scenes::CircuitDirectory(), assets / "circuits",
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path file = assets / "circuits" / "race01.json";
    setenv("SKYRAMP_ASSET_DIR", assets.c_str(), 1);
    std::vector<std::pair<std::string, std::function<void()>>> breaks{
        {"race01.json: line 2", [&] { std::ofstream(file) << "{\"race\": 1,\n"; }}};
    for (const test_support::SpecialFile& kind : test_support::SpecialFiles())
        breaks.emplace_back(std::string("race01.json: (file): ") + kind.named,
                            [&file, &kind] { test_support::PutSpecialFile(kind, file); });
    for (const auto& [said, spoil] : breaks) {
        std::filesystem::remove_all(file);
        spoil();
        engine::HeadlessRuntime headless;
        platform::ConnectPlatformServices(headless.runtime());
        scenes::RegisterBuildList(headless.runtime());
        career::RaceRun race(headless, {1});
        EXPECT_EQ(race.Run(), career::kRunBadInput) << said;
        EXPECT_EQ(race.report().outcome.rfind(said, 0), 0u) << race.report().outcome;
        EXPECT_EQ(headless.runtime().log().ErrorLines(), std::vector<std::string>{}) << said;
    }
    unsetenv("SKYRAMP_ASSET_DIR");
    std::filesystem::remove_all(assets);
}

}  // namespace
