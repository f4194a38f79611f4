/*
 * Feeds pointer, axis and drag input to a small scene and checks what the input manager passes on
 * to its subscribers. SetUp builds the drag area, the manager and a recording listener, then
 * subscribes the listener, so its list holds one entry for each frame a test steps. The last test
 * leaves the listener aside and measures how far a touchcontroller turns for a given axis value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/UserInterface.h"
#include "engine/ui/Widgets.h"
#include "game/input/UIDrag1.h"
#include "game/input/myInputManager.h"
#include "game/input/touchcontroller.h"
#include "platform/touch_input/DragArea.h"
#include "support/GameFixture.h"

using engine::GameObject;

namespace {

// Writes down what the event brings.
class Listener : public engine::Behaviour {
  public:
    std::vector<engine::Vector2> heard;
    void Hear(float x, float y) { heard.push_back({x, y}); }
};

class MyInputManagerTest : public GameTest {
  protected:
    void SetUp() override {
        Build([&] {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
            canvas->AddComponent<engine::RectTransform>()->Stretch();
            area = GameObject::Create("CameraDrag", canvas);
            area->AddComponent<engine::RectTransform>()->sizeDelta = {400, 300};
            area->AddComponent<engine::Image>();
            // With a sensitivity of 1 a drag of {40, 8} is heard as 40 and 8, unscaled.
            area->AddComponent<platform::touch_input::DragArea>()->sensitivity = 1;
            area->AddComponent<UIDrag1>();
            // After the drag area, so it reads the movement of the same frame.
            GameObject::Create("InputManager")->AddComponent<myInputManager>();
            listener = GameObject::Create("Listener")->AddComponent<Listener>();
        });
        myInputManager::Subscribe(*listener, &Listener::Hear);
    }

    GameObject* area = nullptr;
    Listener* listener = nullptr;
};

TEST_F(MyInputManagerTest, ReportsTheAxesOnlyWhileThePointerIsHeld) {
    runtime().input().SetAxis("Mouse X", 2);
    runtime().input().SetAxis("Mouse Y", -1);
    Step(2);
    runtime().input().PressPointer(0, {10, 10});
    Step(1);
    runtime().input().ReleasePointer(0, {10, 10});
    Step(1);
    // The axes stay at 2 and -1 throughout. Two frames without a pointer give zeros, the held
    // frame gives the axes, and the frame after the release gives zeros again.
    const std::vector<engine::Vector2> expected{{0, 0}, {0, 0}, {2, -1}, {0, 0}};
    EXPECT_EQ(listener->heard, expected);
}

TEST_F(MyInputManagerTest, ADragOnTheCameraAreaReachesListenersInTheNextFrameAndIsLogged) {
    ASSERT_TRUE(engine::UserInterface::Drag(*area, {40, 8}).ok);
    Step(2);
    ASSERT_EQ(listener->heard.size(), 2u);
    EXPECT_NEAR(listener->heard[0].x, 40, 1e-3);
    EXPECT_NEAR(listener->heard[0].y, 8, 1e-3);
    // The movement belongs to one frame only; the next one reports zero instead of repeating it.
    EXPECT_EQ(listener->heard[1], engine::Vector2(0, 0));
    // Normal play: traced in the log, nothing on the error channel that reaches the terminal.
    EXPECT_TRUE(ErrorLines().empty());
    const std::vector<std::string> logged = runtime().log().Lines();
    ASSERT_EQ(logged.size(), 5u);
    EXPECT_EQ(logged.front(), "working down");
    EXPECT_EQ(logged.back(), "working up");
}

TEST_F(MyInputManagerTest, AListenerWhoseOwnerIsGoneIsNotCalled) {
    GameObject::Destroy(listener->gameObject());
    // Gives the destruction a frame to take effect. The listener pointer must not be used from
    // here on.
    Step(1);
    EXPECT_NO_FATAL_FAILURE(Step(3));
}

TEST_F(MyInputManagerTest, TouchControllerTurnsAgainstTheAxisOnlyWhenItIsSet) {
    auto* turner = GameObject::Create("Turner")->AddComponent<touchcontroller>();
    Step(1);
    struct Case {
        float axis;
        float degreesPerFrame;
    } cases[] = {{0, 0}, {1, -1}, {-0.5f, 0.5f}};
    for (const Case& c : cases) {
        // Each case starts from no rotation, otherwise the turns would add up.
        turner->transform().SetLocalRotation(engine::Quaternion::Identity());
        runtime().input().SetAxis("Mouse X", c.axis);
        Step(10, 1.0 / 60);
        const float yaw = turner->transform().LocalEulerAngles().y;
        // Euler angles come back as 0 to 360, so a turn of -10 degrees reads as 350 and is folded
        // back. Axis 1 over ten frames gives 10 * -1 = -10.
        EXPECT_NEAR(yaw > 180 ? yaw - 360 : yaw, 10 * c.degreesPerFrame, 1e-3) << c.axis;
    }
}

}  // namespace
