/*
 * Checks two components that switch objects on or off after a wait measured in real time, not in
 * scaled game time. Each test builds its objects inactive, so the wait counts from SetActive(true)
 * and not from the building. It then moves time on with RunSeconds and reads activeSelf just
 * before and just after the due moment.
 */
#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "engine/time/Time.h"
#include "game/widgets/TimedSwitches.h"
#include "support/GameFixture.h"

using engine::GameObject;

namespace {

class TimedSwitchesTest : public GameTest {
  protected:
    // A hidden dialog with its hidden close button.
    void BuildDialog() {
        Build([&] {
            dialog = GameObject::Create("Dialog");
            dialog->SetActive(false);
            close = GameObject::Create("Close", dialog);
            close->SetActive(false);
            dialog->AddComponent<enable_close_btn>()->close_btn = close;
        });
        Step();
    }

    GameObject* dialog = nullptr;
    GameObject* close = nullptr;
};

TEST_F(TimedSwitchesTest, TheCloseButtonAppearsASecondAfterTheDialogOpensEvenWhilePaused) {
    BuildDialog();
    engine::Time::SetTimeScale(0.0);
    dialog->SetActive(true);
    RunSeconds(0.9);
    EXPECT_FALSE(close->activeSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(close->activeSelf());
}

TEST_F(TimedSwitchesTest, ClosingTheDialogFirstEndsTheWaitAndReopeningStartsItAnew) {
    BuildDialog();
    dialog->SetActive(true);
    RunSeconds(0.5);
    dialog->SetActive(false);
    RunSeconds(0.3);
    dialog->SetActive(true);
    // Here 0.5 + 0.3 + 0.9 = 1.7 s have passed since the first opening, 1.4 s of them with the
    // dialog open. A wait that kept running, or only paused while the dialog was closed, would
    // already have shown the button.
    RunSeconds(0.9);
    EXPECT_FALSE(close->activeSelf()) << "1 s after the first opening, but only 0.9 s after the second";
    RunSeconds(0.2);
    EXPECT_TRUE(close->activeSelf());
}

TEST_F(TimedSwitchesTest, AnObjectHidesItselfOnItsRealTimeTimer) {
    struct Case {
        float time;
        double pausedSeconds;  // at time scale 0
        bool hidden;
    };
    // A time of 0 must hide the object within a single 1/60 s frame, while 1.9 s and 2.1 s bracket
    // the 2 s wait.
    const Case cases[] = {{0, 1.0 / 60, true}, {2, 1.9, false}, {2, 2.1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.time << " s after " << c.pausedSeconds << " s");
        GameObject* hint = nullptr;
        Build([&] {
            hint = GameObject::Create("Hint");
            hint->SetActive(false);
            hint->AddComponent<disable_after>()->time = c.time;
        });
        engine::Time::SetTimeScale(0.0);
        hint->SetActive(true);
        RunSeconds(c.pausedSeconds);
        EXPECT_EQ(hint->activeSelf(), !c.hidden);
    }
}

}  // namespace
