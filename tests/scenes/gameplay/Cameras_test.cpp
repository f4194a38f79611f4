#include <gtest/gtest.h>

#include "engine/ui/UserInterface.h"
#include "scenes/gameplay/RealScenes.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/play/Play.h"

namespace {

namespace paths = scenes::gameplay_scene::paths;
namespace play = scenes::play;

class SceneCamerasTest : public RealScenesTest {};

// The driver's drag goes through the same widget call.
TEST_F(SceneCamerasTest, ADragOnTheDrivingControlsTurnsTheVehicleCameraAndTheTurnEasesOut) {
    play::Pace pace;
    ASSERT_TRUE(play::StartCareerLevel(runtime(), {2, 1}).ok());
    ASSERT_TRUE(play::WaitForLevel(headless(), pace).ok());
    ASSERT_TRUE(play::WaitForRelease(headless(), pace).ok());
    engine::GameObject* pivot = At(paths::VehicleCamera)->Child(0);
    auto yaw = [&] {
        const float degrees = pivot->transform().LocalEulerAngles().y;
        return degrees > 180 ? degrees - 360 : degrees;
    };
    EXPECT_NEAR(yaw(), 0, 1e-3);
    ASSERT_TRUE(engine::UserInterface::Drag(*At(paths::CameraDragArea), {200, 0}).ok);
    // The drag area reports it in the next frame and the pivot turns by it in the one after.
    headless().Step(2, pace.frameSeconds);
    const float first = yaw();
    EXPECT_GT(first, 1);
    headless().Step(90, pace.frameSeconds);
    const float settled = yaw();
    EXPECT_GT(settled, first);
    headless().Step(30, pace.frameSeconds);
    EXPECT_NEAR(yaw(), settled, 0.01);
}

}  // namespace
