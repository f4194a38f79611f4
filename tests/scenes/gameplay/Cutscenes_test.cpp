/*
 * Plays career levels in the real gameplay scene and checks what is staged around the drive: the
 * intro flight, the countdown, the jump cameras and the closing cut scene. A test starts a level,
 * waits for the car's release where it needs one, then steps frame by frame until a scene object
 * shows or hides. Which camera is main and whether the HUD is shown tell who has control at that
 * moment. Longer drives are left to the autopilot, and the limits in seconds are upper bounds, not
 * expected times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/render/Rendering.h"
#include "engine/time/Time.h"
#include "game/gameplay/GameManager.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/PedalControl.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/gameplay/RealScenes.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/play/CourseAutopilot.h"
#include "scenes/play/Play.h"

namespace {

namespace paths = scenes::gameplay_scene::paths;
namespace play = scenes::play;
using engine::GameObject;

class StagedSceneTest : public RealScenesTest {
  protected:
    // With no vehicle number the level begins before one has been taken, which the intro tests
    // rely on. A failed ASSERT in here leaves only this helper, and the calling test goes on.
    void Start(int level, std::optional<int> vehicle) {
        ASSERT_TRUE(play::StartCareerLevel(runtime(), {level, vehicle}).ok());
        ASSERT_TRUE(play::WaitForLevel(headless(), pace).ok());
    }
    // Running out of time gives false, not a failure, so a caller can also check that something
    // does not happen.
    bool StepUntil(const std::function<bool()>& condition, double seconds) {
        return headless().StepUntil(condition, seconds, pace.frameSeconds);
    }
    // Looked up afresh on each call, so it stays right after a test has started another level.
    static engine::Camera* Lens() {
        return At(paths::VehicleCamera)->GetComponent<platform::vehicle::FollowCamera>()->Lens();
    }
    static platform::vehicle::FollowCamera& FollowCamera() {
        return *At(paths::VehicleCamera)->GetComponent<platform::vehicle::FollowCamera>();
    }
    play::Pace pace;
};

TEST_F(StagedSceneTest, LevelOnesIntroFliesOverTheCourseWithoutTheInterfaceAndHandsItBack) {
    Start(1, std::nullopt);
    EXPECT_TRUE(Shown(paths::IntroCutScene));
    EXPECT_FALSE(Shown(paths::Hud));
    ASSERT_TRUE(StepUntil([] { return Shown(paths::IntroFlightCamera); }, 2));
    EXPECT_EQ(engine::Camera::Main(), At(paths::IntroFlightCamera)->GetComponent<engine::Camera>());
    ASSERT_TRUE(StepUntil([] { return Shown(paths::Hud); }, 12));
    EXPECT_FALSE(Shown(paths::IntroCutScene));
    EXPECT_FALSE(Shown(paths::Countdown));
}

TEST_F(StagedSceneTest, TakingAVehicleDuringTheIntroEndsItAndPlayGoesOn) {
    Start(1, std::nullopt);
    headless().RunSeconds(2, pace.frameSeconds);
    ASSERT_TRUE(play::TakeVehicle(headless(), 1, pace).ok());
    EXPECT_FALSE(Shown(paths::IntroCutScene));
    EXPECT_TRUE(Shown(paths::Hud));
    EXPECT_EQ(engine::Camera::Main(), Lens());
}

TEST_F(StagedSceneTest, FromLevelFourTheCountDownFollowsTheHandOverWithTheInterfaceHidden) {
    // Both levels run in one test and the media log spans them: level 3 adds one card sound and
    // level 4 none, so the count is 1 in both passes.
    for (int level : {3, 4}) {
        SCOPED_TRACE(level);
        Start(level, 1);
        ASSERT_TRUE(play::WaitForRelease(headless(), pace).ok());
        const bool counts = level >= 4;
        // For level 4 this returns on the frame the countdown appears, so the HUD check below sees
        // that moment; for level 3 the whole three seconds must pass without one.
        EXPECT_EQ(StepUntil([] { return Shown(paths::Countdown); }, 3), counts);
        EXPECT_EQ(Shown(paths::Hud), !counts);
        ASSERT_TRUE(StepUntil([] { return Shown(paths::Hud); }, 4));
        // The card sound belongs to the first three levels.
        EXPECT_EQ(runtime().media().Count(engine::MediaLog::Kind::AudioPlayOnce, "level_card"), 1u);
    }
}

// The ramp area lies just past the start, so it is entered again as the car gets under way.
TEST_F(StagedSceneTest, DrivenThroughTheRampAreaTheCountDownPlaysOnceAndAHeldGasKeepsTheCarGoing) {
    Start(4, 1);
    ASSERT_TRUE(play::WaitForRelease(headless(), pace).ok());
    At("Canvas/HUD/VehicleControls/Accelerator")
        ->GetComponent<platform::vehicle::PedalControl>()
        ->SetHeld(true);
    auto* car = play::PlayerVehicle();
    int countdowns = 0, hidings = 0;
    bool counting = false, hidden = false, hinted = false;
    float fastest = 0;
    headless().StepUntil(
        [&] {
            // Adds one only on a frame where the countdown goes from hidden to shown. counting and
            // hidden hold the previous frame's state, so they must be updated after both sums.
            countdowns += !counting && Shown(paths::Countdown);
            hidings += !hidden && !Shown(paths::Hud);
            counting = Shown(paths::Countdown);
            hidden = !Shown(paths::Hud);
            // Once off the drop onto its wheels, the car only gains speed.
            if (fastest > 12) {
                // Compared before fastest takes in this frame, so the speed may dip at most 1
                // below the peak so far.
                EXPECT_GT(car->Speed(), fastest - 1) << "at " << engine::Time::TimeSinceLevelLoad() << " s";
            }
            // Told to hold the GAS while holding it: the drive hint is stale once the car goes.
            hinted = hinted || (fastest > 12 && Shown("Canvas/HUD/VehicleControls/DriveHint"));
            fastest = std::max(fastest, car->Speed());
            // The condition is never met on purpose: StepUntil then runs the full nine seconds and
            // serves as a per-frame observer.
            return false;
        },
        9, pace.frameSeconds);
    // Releases are counted by a log line, so this check depends on that exact text.
    int releases = 0;
    for (const std::string& line : runtime().log().Lines())
        releases += line.find("Car chaliiiii_") != std::string::npos;
    EXPECT_EQ(releases, 2);  // the start, then the ramp area
    EXPECT_EQ(countdowns, 1);
    EXPECT_EQ(hidings, 1);
    EXPECT_GT(fastest, 80);
    EXPECT_FALSE(hinted);
}

TEST_F(StagedSceneTest, ALastJumpSwitchesTheSideViewAndLevellingAndTheLookAtCameraFliesOutAndBack) {
    Start(4, 1);
    ASSERT_TRUE(play::WaitForRelease(headless(), pace).ok());
    ASSERT_TRUE(play::EngageAutopilotOnLevelCourse().ok());
    auto* car = play::PlayerVehicle();
    ASSERT_TRUE(StepUntil([&] { return FollowCamera().MM || FollowCamera().jump; }, 60));
    EXPECT_TRUE(car->canBalance());
    ASSERT_TRUE(StepUntil([] { return Shown(paths::LookAtCamera); }, 60));
    // The follow camera's lens is disabled while the look-at camera is main, and must be enabled
    // again once that one goes.
    EXPECT_FALSE(Lens()->enabled());
    EXPECT_EQ(engine::Camera::Main(), At(paths::LookAtCamera)->GetComponent<engine::Camera>());
    ASSERT_TRUE(StepUntil([] { return !Shown(paths::LookAtCamera); }, 20));
    EXPECT_TRUE(Lens()->enabled());
    // If one of these stayed on after the jump, the rest of the drive would run with it.
    EXPECT_FALSE(FollowCamera().MM || FollowCamera().jump || car->canBalance());
    EXPECT_EQ(play::WaitForEnd(headless(), 120, pace), play::LevelEnd::Completed);
}

TEST_F(StagedSceneTest, ACourseThatEndsWithACutSceneCarriesTheVehicleAndCompletesTheLevel) {
    Start(10, 1);
    ASSERT_TRUE(play::WaitForRelease(headless(), pace).ok());
    ASSERT_TRUE(play::EngageAutopilotOnLevelCourse().ok());
    // The pointer is taken before the drive and stays good, because the cut scene moves this same
    // object under a new parent.
    GameObject* vehicle = At(paths::ConfiguredVehicle(1));
    ASSERT_TRUE(StepUntil([&] { return vehicle->Parent()->name() == "CutSceneCar"; }, 240));
    EXPECT_FALSE(Shown(paths::Hud));
    EXPECT_EQ(play::WaitForEnd(headless(), 8, pace), play::LevelEnd::Completed);
    EXPECT_TRUE(Shown(paths::Hud));
    for (const char* burst : {"Burst_1", "Burst_2", "Burst_3"})
        EXPECT_TRUE(At(std::string("Cutscenes/EndCutScene_10/Fireworks/") + burst)->activeSelf()) << burst;
    // Three bursts with one bang each.
    EXPECT_EQ(runtime().media().Count(engine::MediaLog::Kind::AudioPlayOnce, "firework_bang"), 3u);
}

}  // namespace
