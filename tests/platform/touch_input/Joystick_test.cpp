#include "platform/touch_input/Joystick.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/UserInterface.h"
#include "platform/touch_input/TouchInput.h"
#include "support/EngineFixture.h"

using namespace engine;
using platform::touch_input::Joystick;
using platform::touch_input::TouchInput;

namespace {

const Vector2 kScreen{1280, 720};  // one screen pixel per canvas unit, y downwards
const Vector2 kCentre{640, 360};

class JoystickTest : public EngineTest {
  protected:
    JoystickTest() {
        Build([&] {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<RectTransform>()->Stretch();
            GameObject* pad = GameObject::Create("Joystick", canvas);
            pad->AddComponent<RectTransform>()->sizeDelta = {200, 200};
            pad->AddComponent<Image>();
            stick = pad->AddComponent<Joystick>();
            stick->radius = 100;
            GameObject* knob = GameObject::Create("Knob", pad);
            stick->knob = knob->AddComponent<RectTransform>();
            stick->knob->sizeDelta = {80, 80};
        });
    }

    Vector2 Axes() {
        return {TouchInput::GetAxis(platform::touch_input::kHorizontalAxis),
                TouchInput::GetAxis(platform::touch_input::kVerticalAxis)};
    }

    Joystick* stick = nullptr;
};

TEST_F(JoystickTest, DragSetsTheAxesFromTheOffsetAndReleaseClearsThem) {
    struct Case {
        Vector2 screenPoint;
        Vector2 axes;
    } cases[] = {
        {{690, 360}, {0.5f, 0}},
        {{640, 260}, {0, 1}},  // up the screen is up the axis
        {{590, 410}, {-0.5f, -0.5f}},
        {{1000, 360}, {1, 0}},  // beyond the rim: full, no more
        {{740, 260}, {0.70711f, 0.70711f}},
    };
    // Pressing off-centre deflects at once.
    UserInterface::PointerDown({590, 360}, kScreen);
    // Read with no Step in between: the press itself sets the axes.
    EXPECT_NEAR(Axes().x, -0.5f, 1e-4);
    for (const Case& c : cases) {
        // The limit is on the length, not on each axis: 740, 260 is 100 across and 100 up, 141
        // from the centre, so each axis gets 100 / 141 = 0.707.
        UserInterface::PointerMove(c.screenPoint, kScreen);
        Step();
        EXPECT_NEAR(Axes().x, c.axes.x, 1e-4) << c.screenPoint.x << "," << c.screenPoint.y;
        EXPECT_NEAR(Axes().y, c.axes.y, 1e-4) << c.screenPoint.x << "," << c.screenPoint.y;
    }
    UserInterface::PointerUp({740, 260}, kScreen);
    Step();
    EXPECT_EQ(Axes(), (Vector2{0, 0}));
    EXPECT_FALSE(stick->IsHeld());
}

// The knob shows the deflection: it follows the finger, stops where its rim meets the ring's (60 units
// from the centre of a 200-unit ring for an 80-unit knob) and springs back on release.
TEST_F(JoystickTest, TheKnobFollowsTheDragInsideTheRingAndSpringsBack) {
    struct Case {
        Vector2 screenPoint;
        Vector2 knob;
    } cases[] = {
        {{690, 360}, {30, 0}},
        {{640, 460}, {0, -60}},
        {{1000, 360}, {60, 0}},  // far beyond the rim: the knob stays inside the ring
    };
    UserInterface::PointerDown(kCentre, kScreen);
    for (const Case& c : cases) {
        UserInterface::PointerMove(c.screenPoint, kScreen);
        EXPECT_NEAR(stick->knob->anchoredPosition.x, c.knob.x, 1e-3) << c.screenPoint.x;
        EXPECT_NEAR(stick->knob->anchoredPosition.y, c.knob.y, 1e-3) << c.screenPoint.y;
    }
    UserInterface::PointerUp({1000, 360}, kScreen);
    EXPECT_EQ(stick->knob->anchoredPosition, (Vector2{0, 0}));
}

TEST_F(JoystickTest, HidingTheStickWhileHeldClearsTheAxes) {
    UserInterface::PointerDown(kCentre, kScreen);
    UserInterface::PointerMove({640, 300}, kScreen);
    ASSERT_GT(Axes().y, 0.5f);
    // Neither a release nor a Step follows, so hiding the object must itself clear the axes.
    // Otherwise the last deflection, 60 / 100 = 0.6, would stay.
    stick->gameObject()->SetActive(false);
    EXPECT_EQ(Axes(), (Vector2{0, 0}));
}

}  // namespace
