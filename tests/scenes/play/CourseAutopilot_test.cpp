#include "scenes/play/CourseAutopilot.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/objects/GameObject.h"
#include "game/core/Numbering.h"
#include "game/gameplay/GameManager.h"
#include "scenes/gameplay/RealScenes.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/play/HandBacks.h"

namespace {

namespace paths = scenes::gameplay_scene::paths;
namespace play = scenes::play;
using engine::GameObject;
using engine::Vector3;

constexpr double kCourseTimeout = 150;

class CourseAutopilotTest : public RealScenesTest, public ::testing::WithParamInterface<int> {
  protected:
    void Start(int level) {
        ASSERT_TRUE(play::StartCareerLevel(runtime(), {level, 1}).ok());
        ASSERT_TRUE(play::WaitForLevel(headless(), pace).ok());
        ASSERT_TRUE(play::WaitForRelease(headless(), pace).ok());
    }
    static GameManager& Manager() { return *GameManager::instance.Value().Get(); }
    static Vector3 CarPosition() { return play::PlayerVehicle()->transform().Position(); }
    // Drives to the end as a player who wants to finish: revives taken, falls counted (a car put back
    // at a respawn point moves further in one frame than it can drive).
    bool DriveToTheEnd(const std::function<bool()>& turn = [] { return true; }) {
        Vector3 last = CarPosition();
        bool revived = false;
        headless().StepUntil(
            [&] {
                if (Finished() || play::LevelOutcome() == play::LevelEnd::Failed || !turn())
                    return true;
                if (Vector3::Distance(CarPosition(), last) > 12)
                    ++falls;
                last = CarPosition();
                const bool offered = Shown(paths::RevivePanel);
                if (offered && !revived)
                    Tap(paths::ReviveAcceptButton);
                revived = offered;
                return false;
            },
            kCourseTimeout, pace.frameSeconds);
        return Finished();
    }
    // Parked at the end point, or carried off by the course's closing cut scene.
    static bool Finished() {
        const GameObject* chest = Manager().Select_blueprint.Get();
        return Manager().is_race_end || play::LevelOutcome() == play::LevelEnd::Completed ||
               (chest != nullptr && chest->activeInHierarchy());
    }
    play::Pace pace;
    int falls = 0;
};

class EveryRespawnPoint : public CourseAutopilotTest {};

// The game puts the car back at a checkpoint's respawn point while the autopilot drives; however far
// that is from where it was, the autopilot takes the course on from there.
TEST_P(EveryRespawnPoint, TheAutopilotDrivingWhenTheCarIsPutBackFinishesTheCourse) {
    const int level = GetParam();
    const std::string course = paths::RampCourse(core::RampOfLevel(level));
    for (int point = 1;; ++point) {
        SCOPED_TRACE("respawn point " + std::to_string(point));
        Start(level);
        GameObject* spawn = At(course + "/SpawnPoint_" + std::to_string(point));
        if (spawn == nullptr)
            break;
        ASSERT_TRUE(play::EngageAutopilotOnLevelCourse().ok());
        headless().RunSeconds(1, pace.frameSeconds);
        Manager().SetCheckpoint(spawn->transform());
        Manager().SpawnToLastCheckpoint(play::PlayerVehicle()->gameObject());
        ASSERT_TRUE(headless().StepUntil(
            [&] { return Vector3::Distance(CarPosition(), spawn->transform().Position()) < 1; }, 2,
            pace.frameSeconds));
        falls = 0;
        EXPECT_TRUE(DriveToTheEnd());
        EXPECT_EQ(falls, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Courses, EveryRespawnPoint, ::testing::Range(1, 21));

class EveryCourseHandedBack : public CourseAutopilotTest {};

// The driver's `autopilot on` after a moment's wrong steer, anywhere along the course.
TEST_P(EveryCourseHandedBack, TwentyTimesTheAutopilotFinishesTheCourse) {
    const int level = GetParam();
    play::CoursePathResult course = play::CoursePathOfLevel(level);
    ASSERT_TRUE(course.ok());
    Start(level);
    ASSERT_TRUE(play::EngageAutopilotOnLevelCourse().ok());
    const double now = headless().clock().Now();
    HandBacks handBacks(static_cast<unsigned>(level), 20, now + 1, now + DrivingSeconds(course.path),
                        play::EngageAutopilotOnLevelCourse);
    EXPECT_TRUE(DriveToTheEnd([&] { return handBacks.Turn(headless()); }))
        << handBacks.Done() << " hand-backs";
    EXPECT_EQ(falls, 0) << handBacks.Done() << " hand-backs";
}

INSTANTIATE_TEST_SUITE_P(Courses, EveryCourseHandedBack, ::testing::Range(1, 21));

}  // namespace
