#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Widgets.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "scenes/gameplay/RealScenes.h"
#include "scenes/gameplay/ScenePaths.h"

namespace keys = core::keys;
namespace paths = scenes::gameplay_scene::paths;

namespace {

using engine::Prefs;

class MenuScenesTest : public RealScenesTest {
  protected:
    // From the program's start to the menu, by the consent scene's bar.
    void StartToMenu() {
        // A player who answered the consent card before: the bar leads on to the menu.
        Prefs::SetInt(keys::IsFirstTime, 1);
        runtime().LoadFirstScene();
        ASSERT_EQ(runtime().scenes().ActiveScene()->buildIndex(), core::ConsentSceneIndex);
        ASSERT_TRUE(StepUntilScene(core::MainMenuScene, 4));
        // The menu's loader takes over when it first runs.
        Step();
    }
};

TEST_F(MenuScenesTest, TheConsentBarHandsOverToTheMenu) {
    StartToMenu();
    RunSeconds(2);
    EXPECT_EQ(ActiveScene(), core::MainMenuScene);
    EXPECT_TRUE(ErrorLines().empty());
    // The objects of the whole run came with the first scene and are still there.
    EXPECT_NE(At("AdsManager"), nullptr);
    EXPECT_NE(At("BluePrintManager"), nullptr);
    EXPECT_NE(At("BluePrintRewardByLevelWise"), nullptr);
}

// PLAY starts the furthest open level; a returning player's progress is not reset by the first-run set-up.
TEST_F(MenuScenesTest, PlayLoadsTheGameplaySceneAtTheFurthestOpenLevel) {
    struct Case {
        const char* name;
        bool returning;
        int level;
    };
    // The fresh store first: the second case starts from what the first left.
    for (const Case& c : {Case{"fresh store", false, 1}, Case{"returning player", true, 4}}) {
        SCOPED_TRACE(c.name);
        if (c.returning) {
            Prefs::SetInt(keys::EconomyIntialized, 1);
            Prefs::SetInt(keys::RampsUnlocked, 4);
            Prefs::SetInt(keys::GameEconomy, 1234);
        }
        StartToMenu();
        EXPECT_EQ(engine::HeadlessRuntime::TextAt("MenuCanvas/Level"), "LEVEL " + std::to_string(c.level));
        EXPECT_EQ(engine::HeadlessRuntime::TextAt("MenuCanvas/Coins"), c.returning ? "1234" : "0");

        Prefs::SetInt(keys::map_is, 3);
        Tap("MenuCanvas/PlayButton");
        Step();
        EXPECT_TRUE(Shown(paths::LoadingScreen));
        ASSERT_TRUE(StepUntilScene(core::GamePlayScene));
        Step();

        EXPECT_EQ(Prefs::GetInt(keys::EconomyIntialized), 1);
        EXPECT_EQ(Prefs::GetInt(keys::selected_level_is), c.level);
        EXPECT_EQ(Prefs::GetInt(keys::mode_is), 0);
        EXPECT_EQ(Prefs::GetInt(keys::map_is), 0);
        EXPECT_EQ(Prefs::GetInt(keys::RampsUnlocked), c.level);
        ASSERT_NE(GameManager::instance.Value().Get(), nullptr);
        EXPECT_EQ(GameManager::instance->rampNum, c.level);
        EXPECT_EQ(engine::HeadlessRuntime::TextAt(paths::LevelLabel), std::to_string(c.level));
        EXPECT_TRUE(Shown(paths::RampCourse(c.level)));
    }
}

// The bar follows the load's steps, one per course, rather than jumping from empty to full.
TEST_F(MenuScenesTest, TheLoadingBarShowsProgressBeforeTheGameplaySceneArrives) {
    StartToMenu();
    runtime().scenes().SetBackgroundBudget(0);
    Tap("MenuCanvas/PlayButton");
    auto* bar = At("LoadingScreen/Bar/Fill")->GetComponent<engine::Image>();
    int partlyFull = 0;
    float last = 0;
    for (int frame = 0; ActiveScene() != core::GamePlayScene; ++frame) {
        ASSERT_LT(frame, 200);
        Step();
        if (ActiveScene() == core::GamePlayScene)
            break;
        EXPECT_GE(bar->fillAmount, last);
        last = bar->fillAmount;
        partlyFull += last > 0 && last < 1 ? 1 : 0;
    }
    EXPECT_GE(partlyFull, 20);
}

// A Restart or Next earlier in the run leaves from_next set; a Play from the menu still starts on foot.
TEST_F(MenuScenesTest, PlayFromTheMenuStartsOnFootAfterARestart) {
    GameManager::from_next = true;
    GameManager::VehicleNum = 1;
    StartToMenu();
    EXPECT_FALSE(GameManager::from_next);

    Tap("MenuCanvas/PlayButton");
    ASSERT_TRUE(StepUntilScene(core::GamePlayScene));
    Step();
    EXPECT_TRUE(Shown(paths::OnFootCharacter));
    EXPECT_FALSE(Shown(paths::VehicleCamera));
    EXPECT_EQ(GameManager::instance->currentVehicle.Get(), nullptr);
}

}  // namespace
