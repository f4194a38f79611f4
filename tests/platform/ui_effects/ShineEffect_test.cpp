/*
 * Steps a shine effect through its cycle of sweep and rest and checks its position and visibility.
 * Position runs from 0 to 1 during the sweep and stays at 1 through the rest. The cycle follows
 * unscaled time and stands still while the component is disabled.
 */
#include "platform/ui_effects/ShineEffect.h"

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"
#include "support/EngineFixture.h"

using namespace engine;
using platform::ui_effects::ShineEffect;

namespace {

class ShineEffectTest : public EngineTest {
  protected:
    ShineEffectTest() {
        Build([&] {
            GameObject* button = GameObject::Create("LevelButton");
            button->AddComponent<RectTransform>();
            button->AddComponent<Image>();
            shine = button->AddComponent<ShineEffect>();
            shine->duration = 1;
            shine->pause = 2;
        });
    }

    ShineEffect* shine = nullptr;
};

TEST_F(ShineEffectTest, SweepsRestsAndSweepsAgainAlsoWhileTheGameIsPaused) {
    Time::SetTimeScale(0);
    struct Mark {
        int frames;  // at 60 a second, from the one before
        float position;
        bool visible;
    } marks[] = {
        {30, 0.5f, true},   // half way across
        {60, 1, false},     // resting
        {120, 0.5f, true},  // half way across the second sweep
    };
    for (const Mark& mark : marks) {
        // The frames add up: 30 is 0.5 s, 90 is 1.5 s and within the rest, 210 is 3.5 s, which is
        // 0.5 s into the second cycle of 1 + 2 s.
        Step(mark.frames);
        EXPECT_NEAR(shine->Position(), mark.position, 1e-3) << Time::UnscaledTime();
        EXPECT_EQ(shine->Visible(), mark.visible) << Time::UnscaledTime();
    }
}

TEST_F(ShineEffectTest, StandsStillAndHiddenWhileDisabled) {
    Step(15);
    const float position = shine->Position();
    shine->SetEnabled(false);
    Step(30);
    EXPECT_FALSE(shine->Visible());
    EXPECT_EQ(shine->Position(), position);
    shine->SetEnabled(true);
    // 15 frames before and 15 after make 0.5 s; the 30 disabled frames do not count.
    Step(15);
    EXPECT_TRUE(shine->Visible());
    EXPECT_NEAR(shine->Position(), 0.5f, 1e-3) << "carries on where it stood";
}

}  // namespace
