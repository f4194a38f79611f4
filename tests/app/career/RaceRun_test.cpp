#include "app/career/RaceRun.h"

#include <gtest/gtest.h>

#include "app/career/CareerRun.h"
#include "engine/random/Random.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"

namespace {

class RaceRunTest : public ::testing::TestWithParam<int> {
  protected:
    RaceRunTest() {
        platform::ConnectPlatformServices(headless.runtime());
        scenes::RegisterBuildList(headless.runtime());
    }
    engine::HeadlessRuntime headless;
};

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

TEST(RaceRunLevelTest, ALevelThatDoesNotExistIsBadInput) {
    engine::HeadlessRuntime headless;
    career::RaceRun race(headless, {21});
    EXPECT_EQ(race.Run(), career::kRunBadInput);
    EXPECT_EQ(race.report().outcome, "race level 21 does not exist (1 to 20)");
}

}  // namespace
