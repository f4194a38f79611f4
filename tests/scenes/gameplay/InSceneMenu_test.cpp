/*
 * Runs the real gameplay scene and checks the main menu that lives inside it. The first test loads
 * the level plainly and expects that menu to stay off; the second enters it from the pause dialog
 * and follows one session through the reload, the menu, PLAY and the handover of the back key. Its
 * steps build on one another, so each depends on the state left by the step before.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Rendering.h"
#include "engine/time/Time.h"
#include "game/core/PrefsKeys.h"
#include "platform/touch_input/TouchInput.h"
#include "scenes/gameplay/RealScenes.h"
#include "scenes/gameplay/ScenePaths.h"

namespace paths = scenes::gameplay_scene::paths;

namespace {

class InSceneMenuTest : public RealScenesTest {
  protected:
    // Steps once with the key down and once after its release, so two calls in a row are two
    // separate presses, as opening and then closing the pause dialog needs.
    void PressBack() {
        runtime().input().PressKey(engine::Key::Escape);
        Step();
        runtime().input().ReleaseKey(engine::Key::Escape);
        Step();
    }
};

TEST_F(InSceneMenuTest, AnOrdinaryLoadLeavesTheMenuOffAndTheLevelRunning) {
    LoadGameplay();
    EXPECT_FALSE(Shown("MainMenu"));
    EXPECT_FALSE(Shown("Canvas/MainMenuUI"));
    EXPECT_TRUE(Shown(paths::GameManager));
    EXPECT_TRUE(Shown(paths::OnFootCharacter));
}

// Pause, MENU: the level reloads behind the menu; PLAY hands it over on foot. Level 2, as level 1 opens
// with its intro, which hides the HUD's pause button.
TEST_F(InSceneMenuTest, ThePauseDialogsMenuReloadsIntoTheMenuAndPlayStartsTheLevelOnFoot) {
    // Both values are stored before the load so the scene starts from them; 777 is read back later
    // from the menu's coin text.
    engine::Prefs::SetInt(core::keys::GameEconomy, 777);
    engine::Prefs::SetInt(core::keys::selected_level_is, 2);
    LoadGameplay();
    // Taken before the taps, because only a count above this one proves that a reload took place.
    const long long loads = runtime().scenes().LoadCount();
    Tap(paths::PauseButton);
    Tap(std::string(paths::PauseDialogue) + "/MenuButton");
    ASSERT_TRUE(headless().StepUntil([&] { return runtime().scenes().LoadCount() > loads; }, 10));
    Step();

    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_TRUE(Shown("Canvas/MainMenuUI"));
    EXPECT_EQ(engine::HeadlessRuntime::TextAt("Canvas/MainMenuUI/Coins/CoinText"), "777");
    EXPECT_FALSE(Shown(paths::GameManager));
    EXPECT_FALSE(Shown(paths::OnFootCharacter));
    EXPECT_FALSE(Shown(paths::GeneralUI));
    // The menu was entered from the pause dialog, yet time must run at normal speed behind it.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0);
    EXPECT_EQ(engine::Camera::Main()->gameObject()->name(), "MenuCamera");

    PressBack();
    EXPECT_TRUE(Shown("MainMenuCanvas/ExitDialogue"));
    EXPECT_EQ(engine::UserInterface::NavigationFocus(), At("MainMenuCanvas/ExitDialogue/NoButton"));
    Tap("MainMenuCanvas/ExitDialogue/NoButton");
    EXPECT_FALSE(Shown("MainMenuCanvas/ExitDialogue"));

    Tap("Canvas/MainMenuUI/PlayButton");
    EXPECT_TRUE(Shown(paths::GameManager));
    EXPECT_TRUE(Shown(paths::OnFootCharacter));
    EXPECT_FALSE(Shown("Canvas/MainMenuUI"));
    EXPECT_TRUE(Shown(paths::LoadingScreen));
    // The loading screen must be gone after this half second, while the menu's exit question still
    // answers the back key; MainMenu itself is expected off only after five more seconds.
    RunSeconds(0.5);
    EXPECT_FALSE(Shown(paths::LoadingScreen));
    EXPECT_EQ(engine::Camera::Main()->gameObject()->name(), std::string(paths::OnFootCamera));
    // In the menu's last seconds one press opens its question alone, not the level's pause beneath.
    PressBack();
    EXPECT_TRUE(Shown("MainMenuCanvas/ExitDialogue"));
    EXPECT_FALSE(Shown(paths::PauseDialogue));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0);
    Tap("MainMenuCanvas/ExitDialogue/NoButton");
    RunSeconds(5);
    EXPECT_FALSE(Shown("MainMenu"));
    EXPECT_FALSE(Shown("StatsHolder"));
    PressBack();
    EXPECT_TRUE(Shown(paths::PauseDialogue)) << "then the back key is the level's";
    PressBack();
    EXPECT_FALSE(Shown(paths::PauseDialogue));

    // The level is the player's: walking into vehicle 1's area opens its pop-up.
    runtime().input().SetAxis(platform::touch_input::kVerticalAxis, 1);
    EXPECT_TRUE(headless().StepUntil([] { return Shown(paths::VehiclePopUp); }, 8));
}

}  // namespace
