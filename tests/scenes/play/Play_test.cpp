/*
 * Checks the calls that begin and steer a career level by running the real scenes without a
 * display. A fixture test calls Start, which asks for a level and steps frames until it is ready,
 * and then reads the game's state through the manager, the stored preferences and scene paths. The
 * calls under test report failure as a problem text, so the tests compare that text as well as
 * success. The last test stands apart: it builds its own runtime for each way of starting and
 * watches the shared analytics instance.
 */
#include "scenes/play/Play.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/prefs/Prefs.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "platform/vehicle/VehicleAutopilot.h"
#include "scenes/gameplay/RealScenes.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/play/CourseAutopilot.h"
#include "scenes/play/RacePlay.h"

namespace {

namespace keys = core::keys;
namespace paths = scenes::gameplay_scene::paths;
namespace play = scenes::play;
using engine::GameObject;
using engine::Vector3;

class PlayTest : public RealScenesTest {
  protected:
    void Start(play::CareerStart start) {
        ASSERT_TRUE(play::StartCareerLevel(runtime(), start).ok());
        ASSERT_TRUE(play::WaitForLevel(headless(), pace).ok());
    }
    // Looked up at each call, since a test may start several levels; valid only once the gameplay
    // scene has made its manager.
    static GameManager& Manager() { return *GameManager::instance.Value().Get(); }
    play::Pace pace;
};

TEST_F(PlayTest, ACareerStartOnFootWritesTheMenusKeysAndLeavesTheAutopilotNothingToDrive) {
    // An empty vehicle means a start on foot, which is why both autopilot calls below have nothing
    // to act on.
    Start({3, std::nullopt});
    EXPECT_EQ(ActiveScene(), core::GamePlayScene);
    EXPECT_EQ(engine::Prefs::GetInt(keys::mode_is), core::CareerMode);
    EXPECT_EQ(engine::Prefs::GetInt(keys::selected_level_is), 3);
    EXPECT_EQ(Manager().rampNum, 3);
    EXPECT_TRUE(Shown(paths::OnFootCharacter));
    EXPECT_EQ(play::EngageAutopilotOnLevelCourse().problem, "no vehicle is being driven");
    EXPECT_EQ(play::ReleaseAutopilot().problem, "no vehicle is being driven");
}

TEST_F(PlayTest, AStartInAVehicleBeginsAtTheRampStartAndTheAutopilotDrivesItUntilReleased) {
    Start({2, 1});
    ASSERT_TRUE(play::WaitForRelease(headless(), pace).ok());
    GameObject* vehicle = At(paths::ConfiguredVehicle(1));
    ASSERT_EQ(Manager().currentVehicle.Get(), vehicle);
    const Vector3 start = vehicle->transform().Position();
    EXPECT_LT(Vector3::Distance(start, At(paths::RampStartPoint(2))->transform().Position()), 1.0f);

    ASSERT_TRUE(play::EngageAutopilotOnLevelCourse().ok());
    headless().RunSeconds(3, pace.frameSeconds);
    // A straight-line distance, so the car has to average more than 3.3 units a second away from
    // the start.
    EXPECT_GT(Vector3::Distance(vehicle->transform().Position(), start), 10.0f);
    ASSERT_TRUE(play::ReleaseAutopilot().ok());
    EXPECT_FALSE(vehicle->GetComponent<platform::vehicle::VehicleAutopilot>()->driving());
}

TEST_F(PlayTest, TakingAVehicleWalksToItsAreaAndFailsWithTheReasonWhenItCannotBeHad) {
    struct Case {
        int vehicle;
        std::string problem;  // prefix
    };
    // The expected text names vehicle 11, so this case also relies on VehicleCount being 10. The
    // case that succeeds comes last because the check after the loop reads the vehicle it leaves
    // in use.
    for (const Case& c : {Case{core::VehicleCount + 1, "no character or no area for vehicle 11"},
                          Case{2, "could not press Play: "}, Case{1, ""}}) {
        SCOPED_TRACE(c.vehicle);
        Start({1, std::nullopt});
        play::PlayResult taken = play::TakeVehicle(headless(), c.vehicle, pace);
        // For the successful case the prefix is empty and this comparison holds for any text; the
        // next check is the one that decides it.
        EXPECT_EQ(taken.problem.substr(0, c.problem.size()), c.problem);
        EXPECT_EQ(taken.ok(), c.problem.empty()) << taken.problem;
    }
    EXPECT_EQ(Manager().currentVehicle.Get(), At(paths::ConfiguredVehicle(1)));
}

TEST_F(PlayTest, WaitingForTheEndStopsAtTheFailureDialogWhenThePlayerGivesUpOrAtTheTimeout) {
    Start({1, std::nullopt});
    const double before = headless().clock().Now();
    // A predicate that is false from the outset must end the wait before a single frame runs, so
    // the clock is compared for equality.
    EXPECT_EQ(play::WaitForEnd(headless(), 5, pace, [] { return false; }), play::LevelEnd::Unfinished);
    EXPECT_EQ(headless().clock().Now(), before);
    EXPECT_EQ(play::WaitForEnd(headless(), 1, pace), play::LevelEnd::Unfinished);
    EXPECT_GE(headless().clock().Now() - before, 1.0);

    // The dialog is switched on by hand, so the failure is seen without playing the level to one.
    At(paths::FailDialogue)->SetActive(true);
    EXPECT_EQ(play::WaitForEnd(headless(), 5, pace), play::LevelEnd::Failed);
}

// Nothing but the consent scene starts analytics; a run that starts in a level starts it at that start.
TEST(AnalyticsStart, ComesWithTheConsentSceneOrWithALevelStartThatSkipsIt) {
    namespace analytics = platform::analytics;
    // The lambdas return void, as the ASSERT macros require of the function they stand in.
    const std::function<void(engine::Runtime&)> starts[] = {
        [](engine::Runtime& runtime) { runtime.LoadFirstScene(); },
        [](engine::Runtime& runtime) {
            ASSERT_TRUE(play::StartCareerLevel(runtime, {1, std::nullopt}).ok());
        },
        [](engine::Runtime& runtime) { ASSERT_TRUE(play::StartRaceLevel(runtime, 1).ok()); },
    };
    for (size_t i = 0; i < std::size(starts); ++i) {
        SCOPED_TRACE("start " + std::to_string(i));
        // A new runtime for each start. Analytics must be uninitialised again at the second and
        // third pass, so its state may not outlast the runtime before.
        engine::HeadlessRuntime headless;
        platform::ConnectPlatformServices(headless.runtime());
        scenes::RegisterBuildList(headless.runtime());
        EXPECT_FALSE(analytics::Analytics::Instance().IsInitialized());
        starts[i](headless.runtime());
        headless.Step(2);
        EXPECT_TRUE(analytics::Analytics::Instance().IsInitialized());
    }
}

}  // namespace
