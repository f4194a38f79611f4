/*
 * Drags a pointer over a full-screen area and reads the two mouse axes it feeds. Movement gathers
 * between steps, and a Step turns it into that frame's axis values, which fall back to zero when
 * the pointer rests. Without a drag the area leaves the axes alone.
 */
#include "platform/touch_input/DragArea.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/UserInterface.h"
#include "platform/touch_input/TouchInput.h"
#include "support/EngineFixture.h"

using namespace engine;
using platform::touch_input::DragArea;
using platform::touch_input::TouchInput;

namespace {

const Vector2 kScreen{1280, 720};

class DragAreaTest : public EngineTest {
  protected:
    DragAreaTest() {
        Build([&] {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<RectTransform>()->Stretch();
            GameObject* area = GameObject::Create("DragArea", canvas);
            area->AddComponent<RectTransform>()->Stretch();
            area->AddComponent<Image>();
            drag = area->AddComponent<DragArea>();
            // At 0.1 a drag of 10 pixels reads as 1 on the axis.
            drag->sensitivity = 0.1f;
        });
    }

    Vector2 Axes() {
        return {TouchInput::GetAxis(platform::touch_input::kMouseXAxis),
                TouchInput::GetAxis(platform::touch_input::kMouseYAxis)};
    }

    DragArea* drag = nullptr;
};

TEST_F(DragAreaTest, ReportsTheMovementOfEachFrameThenZero) {
    UserInterface::PointerDown({600, 400}, kScreen);
    Step();
    EXPECT_EQ(Axes(), (Vector2{0, 0}));
    UserInterface::PointerMove({610, 400}, kScreen);
    UserInterface::PointerMove({630, 380}, kScreen);  // two moves in one frame add up
    Step();
    // From the press at 600, 400 to 630, 380: 30 * 0.1 = 3 across, and 20 up the screen gives +2,
    // as screen y grows downwards.
    EXPECT_NEAR(Axes().x, 3, 1e-4);
    EXPECT_NEAR(Axes().y, 2, 1e-4);  // up the screen is up the axis
    Step();
    EXPECT_EQ(Axes(), (Vector2{0, 0})) << "held still";
    UserInterface::PointerMove({620, 380}, kScreen);
    UserInterface::PointerUp({620, 380}, kScreen);
    Step();
    EXPECT_NEAR(Axes().x, -1, 1e-4) << "the last movement before the release still counts";
    Step();
    EXPECT_EQ(Axes(), (Vector2{0, 0}));
}

TEST_F(DragAreaTest, LeavesTheAxesToOtherFeedersWhileNotDragged) {
    runtime().input().SetAxis(platform::touch_input::kMouseXAxis, 0.25f);  // a gamepad, say
    // An idle area that wrote zeros each frame would wipe out the 0.25.
    Step(3);
    EXPECT_EQ(Axes().x, 0.25f);
}

}  // namespace
