/*
 * Checks when an on-screen pedal counts as held and what it writes to the throttle axis. Pointer
 * events go through UserInterface and SetHeld is called directly. The two holds are separate, and
 * the axis is read back from the input state, where other feeders write too.
 */
#include "platform/vehicle/PedalControl.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/UserInterface.h"
#include "platform/vehicle/VehicleController.h"
#include "support/EngineFixture.h"

using namespace engine;
using platform::vehicle::PedalControl;

namespace {

const Vector2 kScreen{1280, 720};
const Vector2 kOnPedal{640, 360};  // the pedal sits in the middle of the canvas

class PedalControlTest : public EngineTest {
  protected:
    PedalControlTest() {
        Build([&] {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<RectTransform>()->Stretch();
            GameObject* button = GameObject::Create("RaceBtn", canvas);
            button->AddComponent<RectTransform>()->sizeDelta = {120, 120};
            button->AddComponent<Image>();
            pedal = button->AddComponent<PedalControl>();
            pedal->axis = platform::vehicle::kThrottleAxis;
        });
    }

    // Reads the shared axis and not the pedal, so it also shows a value that something else has
    // written.
    float Throttle() { return runtime().input().Axis(platform::vehicle::kThrottleAxis); }

    PedalControl* pedal = nullptr;
};

TEST_F(PedalControlTest, HeldFromPressToReleaseAndFeedsItsAxisMeanwhile) {
    UserInterface::PointerDown(kOnPedal, kScreen);
    Step();
    EXPECT_TRUE(pedal->IsHeld());
    EXPECT_EQ(Throttle(), 1);
    // The corner of the screen is far outside the pedal, yet the pointer that pressed it still
    // owns it until its release.
    UserInterface::PointerMove({5, 5}, kScreen);  // sliding off does not let go
    Step();
    EXPECT_TRUE(pedal->IsHeld());
    UserInterface::PointerUp({5, 5}, kScreen);
    Step();
    EXPECT_FALSE(pedal->IsHeld());
    EXPECT_EQ(Throttle(), 0);
}

TEST_F(PedalControlTest, SetHeldHoldsItTooAndAPointerReleaseDoesNotUndoIt) {
    pedal->SetHeld(true);
    EXPECT_TRUE(pedal->IsHeld());
    EXPECT_EQ(Throttle(), 1);
    UserInterface::PointerDown(kOnPedal, kScreen);
    // This ends only the pointer's hold. The one made by SetHeld stays until SetHeld(false), so
    // the pedal remains down.
    UserInterface::PointerUp(kOnPedal, kScreen);
    EXPECT_TRUE(pedal->IsHeld());
    pedal->SetHeld(false);
    EXPECT_FALSE(pedal->IsHeld());
    EXPECT_EQ(Throttle(), 0);
}

TEST_F(PedalControlTest, LeftAloneItDoesNotOverrideAnotherFeeder) {
    runtime().input().SetAxis(platform::vehicle::kThrottleAxis, 0.5f);  // the keyboard, say
    Step(3);
    // Neither the idle steps nor hiding and showing may write a 0: a pedal nobody holds has to
    // leave the axis to whoever set it.
    pedal->gameObject()->SetActive(false);
    pedal->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(Throttle(), 0.5f);
}

// The interface hides and shows the pedals under a finger that stays on them.
TEST_F(PedalControlTest, HeldThroughHidingAndShowingAndLetGoByARelease) {
    UserInterface::PointerDown(kOnPedal, kScreen);
    pedal->gameObject()->SetActive(false);
    Step(3);
    EXPECT_TRUE(pedal->IsHeld());
    EXPECT_EQ(Throttle(), 1);
    pedal->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(Throttle(), 1);

    pedal->gameObject()->SetActive(false);
    // The release must reach the pedal although its object is inactive, and must clear the axis
    // without waiting for a step. Otherwise the throttle would stay at 1 with no finger down.
    UserInterface::PointerUp(kOnPedal, kScreen);  // lifted while hidden
    EXPECT_FALSE(pedal->IsHeld());
    EXPECT_EQ(Throttle(), 0);
}

TEST_F(PedalControlTest, DestroyedWhileHeldItLetsGo) {
    UserInterface::PointerDown(kOnPedal, kScreen);
    // Both kinds of hold are active, so destruction has to end both. Afterwards only the axis is
    // read, as the pedal is gone.
    pedal->SetHeld(true);
    GameObject::Destroy(pedal->gameObject());
    Step();
    EXPECT_EQ(Throttle(), 0);
}

}  // namespace
