/*
 * Turns a CameraController by scripted pointer drags and checks how its yaw dies away afterwards,
 * and that destroying it leaves no listener on myInputManager::MouseMoved. The fixture builds the
 * input manager and the camera in one scene, and drags go in through the runtime's input rather
 * than by calls on the camera.
 */
#include <gtest/gtest.h>

#include "game/cameras/CameraController.h"
#include "game/input/myInputManager.h"
#include "support/GameFixture.h"

using engine::GameObject;

namespace {

class CameraControllerTest : public GameTest {
  protected:
    void SetUp() override {
        Build([&] {
            GameObject::Create("InputManager")->AddComponent<myInputManager>();
            camera = GameObject::Create("Pivot")->AddComponent<CameraController>();
        });
        Step(1);
    }
    float Yaw() const {
        const float yaw = camera->transform().EulerAngles().y;
        // Maps the upper half turn to negative angles, so a yaw of 350 reads as -10.
        return yaw > 180 ? yaw - 360 : yaw;
    }
    // One frame of drag, then the finger stops.
    void DragOneFrame(float x) {
        runtime().input().PressPointer(0, {});
        runtime().input().SetAxis("Mouse X", x);
        Step(1);
        runtime().input().ReleasePointer(0, {});
        runtime().input().SetAxis("Mouse X", 0);
    }

    CameraController* camera = nullptr;
};

TEST_F(CameraControllerTest, TheDragTurnEasesOutByTheLerpRate) {
    struct Case {
        float rate;
        float yawAfterThreeFrames;  // of a 10-degree drag, the frame it came and two more
    } cases[] = {
        {0, 30},  // never eases: keeps turning by the whole drag
        {1, 0},   // cleared before it is applied
        {0.5f, 5 + 2.5f + 1.25f},
    };
    for (const Case& c : cases) {
        // One camera serves all the cases, so turn left over from one would spoil the next.
        camera->transform().SetRotation(engine::Quaternion::Identity());
        camera->_xRotation = 0;
        camera->_lerpRate = c.rate;
        // At rate 0.5 the 10-degree drag turns the camera by 5, 2.5 and 1.25 degrees, 8.75 in all.
        DragOneFrame(10);
        Step(2);
        EXPECT_NEAR(Yaw(), c.yawAfterThreeFrames, 1e-3) << c.rate;
    }
}

TEST_F(CameraControllerTest, ItsListenerGoesWithIt) {
    EXPECT_EQ(myInputManager::MouseMoved.Value().ListenerCount(), 1u);
    GameObject::Destroy(camera->gameObject());
    // The destroy takes effect at the end of a frame.
    Step(1);
    EXPECT_EQ(myInputManager::MouseMoved.Value().ListenerCount(), 0u);
}

}  // namespace
