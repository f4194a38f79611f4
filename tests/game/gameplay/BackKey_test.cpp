/*
 * Drives the Escape key through a built level and checks that each press acts on whatever dialog
 * is on top. A test builds the level with the back key component attached, brings up a dialog
 * through the game manager or by activating it directly, then presses the key for one frame and
 * reads which objects are active. Ways out of the level are checked by the name of the active
 * scene a few frames later. Time scale and logged events show whether the game paused, resumed or
 * reported a result twice.
 */
#include "game/gameplay/BackKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameplayScene.h"
#include "game/unlock/StoreManagerScript.h"

using engine::GameObject;
using gameplay_test::EventTexts;

namespace {

// The level with the back key on its controller, the shop's dialogs among the level's, and the
// level-end panels that cover them.
class BackKeyTest : public GameplayTest {
  protected:
    // Going home loads this scene by name, so it has to be registered before a test can see it
    // become active.
    BackKeyTest() {
        runtime().scenes().Register("MainMenu__", [](engine::SceneBuild&) { GameObject::Create("Menu"); });
    }

    // The chest panel serves as both the blueprint selection and the car reward object, so hiding
    // either one hides the same panel. The close button is its child and is therefore found by the
    // path ChestPanel/CloseButton.
    void BuildWithBackKey() {
        BuildLevel([](GameplayScene& s) {
            GameManager& m = *s.manager;
            m.gameObject()->AddComponent<BackKey>();
            auto* shop = GameObject::Create("Shop")->AddComponent<StoreManagerScript>();
            shop->NotHaveEnoughCashDialogue = gameplay_test::Hidden("NotEnoughCash", s.generalUI);
            shop->AfterUnlockDialogue = gameplay_test::Hidden("AfterUnlock", s.generalUI);
            m.Reward_panel_level_complete = gameplay_test::Hidden("RewardPanel");
            GameObject* chests = gameplay_test::Hidden("ChestPanel");
            m.Select_blueprint = chests;
            m.carrewardobj = chests;
            m.blueprnt_close_btn = gameplay_test::Hidden("CloseButton", chests);
        });
    }

    // The key is down for exactly one step and released afterwards, so every call counts as a new
    // press rather than a key still held.
    void PressBack() {
        runtime().input().PressKey(engine::Key::Escape);
        Step();
        runtime().input().ReleaseKey(engine::Key::Escape);
    }
    // A dialog under GeneralUI, else an object by path.
    GameObject* Object(std::string_view name) {
        // Gives null when neither lookup finds the name, and Shown dereferences the result, so a
        // name passed there must exist in the level.
        GameObject* dialog = scene.Dialog(name);
        return dialog != nullptr ? dialog : engine::HeadlessRuntime::FindPath(name);
    }
    bool Shown(std::string_view name) { return Object(name)->activeSelf(); }
    std::string ActiveScene() { return runtime().scenes().ActiveScene()->name(); }
};

TEST_F(BackKeyTest, OnTheHudItPausesAndInThePauseDialogItResumes) {
    BuildWithBackKey();
    PressBack();
    EXPECT_TRUE(Shown("PauseDialogue"));
    EXPECT_EQ(TimeScale(), 0.0);
    PressBack();
    EXPECT_FALSE(Shown("PauseDialogue"));
    EXPECT_EQ(TimeScale(), 1.0);
}

// The revive offer's back is NO THANKS, once; the failure dialog over it then goes home.
TEST_F(BackKeyTest, OnTheReviveOfferItDeclinesThenTheFailureGoesHome) {
    SetKey(core::keys::selected_level_is, 4);
    BuildWithBackKey();
    manager().OnRevivePanel();
    PressBack();
    EXPECT_TRUE(Shown("FailDialogue"));
    EXPECT_EQ(EventTexts().back(), "Mode Career Level 4 Failed");

    // The first press leaves the failure dialog and the second lands while the menu is still
    // loading. The event count below proves that neither of them reports the failure again.
    PressBack();
    PressBack();
    Step(5);
    EXPECT_EQ(ActiveScene(), "MainMenu__");
    const std::vector<std::string> events = EventTexts();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Mode Career Level 4 Failed"), 1);
}

TEST_F(BackKeyTest, TheCompletionDialogGoesHome) {
    BuildWithBackKey();
    manager().OnComplete();
    ASSERT_TRUE(Shown("CompleteDialogue"));
    PressBack();
    Step(5);
    EXPECT_EQ(ActiveScene(), "MainMenu__");
}

// Over the race results, whose Home is the way out; and nothing is left to pause there.
TEST_F(BackKeyTest, TheRaceResultsGoHome) {
    SetKey(core::keys::mode_is, 1);
    BuildWithBackKey();
    GameObject* results = gameplay_test::Hidden("RaceEndPanel", manager().GeneralUI.Get());
    manager().multiplayer_race_end_panel = results;
    manager().canvas_main = GameObject::Create("HUD");
    GameObject* pause = GameObject::Create("PauseButton", manager().canvas_main.Get());
    manager().OnComplete_multi();
    results->SetActive(true);
    // Finishing the race hides the pause button, and calling its handler directly must not open
    // the pause dialog either.
    EXPECT_FALSE(pause->activeSelf());
    manager().onPauseBtn();
    EXPECT_FALSE(Shown("PauseDialogue"));
    PressBack();
    Step(5);
    EXPECT_EQ(ActiveScene(), "MainMenu__");
}

TEST_F(BackKeyTest, OnOtherDialogsItDoesWhatTheirCloseButtonDoes) {
    struct Case {
        const char* name;
        std::vector<std::string_view> shown;
        std::string_view closed;      // empty: nothing closes
        std::string_view shownAfter;  // empty: nothing else to check
    };
    // With two dialogs up only the upper one closes: the coins dialog goes and the pop-up stays.
    // Closing rewards or an opened chest brings up the completion dialog. A chest panel whose
    // close button is still hidden ignores the key and stays.
    const Case cases[] = {
        {"vehicle pop-up", {"PopUpForLockUnlockDialogue"}, "PopUpForLockUnlockDialogue", ""},
        {"not enough coins over the pop-up",
         {"PopUpForLockUnlockDialogue", "NotEnoughCash"},
         "NotEnoughCash",
         "PopUpForLockUnlockDialogue"},
        {"vehicle unlocked", {"AfterUnlock"}, "AfterUnlock", ""},
        {"level rewards", {"RewardPanel"}, "RewardPanel", "CompleteDialogue"},
        {"chest opened", {"ChestPanel", "ChestPanel/CloseButton"}, "ChestPanel", "CompleteDialogue"},
        {"no chest opened yet", {"ChestPanel"}, "", "ChestPanel"},
    };
    BuildWithBackKey();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one level, so each starts by hiding what the previous one left active,
        // including the completion dialog that some of them bring up.
        for (std::string_view name :
             {"PopUpForLockUnlockDialogue", "NotEnoughCash", "AfterUnlock", "RewardPanel", "ChestPanel",
              "ChestPanel/CloseButton", "CompleteDialogue"})
            Object(name)->SetActive(false);
        for (std::string_view name : c.shown)
            Object(name)->SetActive(true);

        PressBack();
        if (!c.closed.empty()) {
            EXPECT_FALSE(Shown(c.closed));
        }
        if (!c.shownAfter.empty()) {
            EXPECT_TRUE(Shown(c.shownAfter));
        }
        // It acted on the dialog rather than pausing behind it.
        EXPECT_FALSE(Shown("PauseDialogue"));
    }
}

// The game is paused first, so a press that still worked would resume it. The dialog staying up
// and time staying at zero show that the press during the restart was ignored.
TEST_F(BackKeyTest, AfterATapThatLoadsASceneItDoesNothing) {
    BuildWithBackKey();
    PressBack();
    manager().onRestartBtn(true);
    PressBack();
    EXPECT_TRUE(Shown("PauseDialogue"));
    EXPECT_EQ(TimeScale(), 0.0);
}

}  // namespace
