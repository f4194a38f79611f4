/*
 * Checks the main menu that lives in the same scene as the level: it keeps the gameplay controller
 * off while it shows, and onPlay switches the level on behind a loading bar, then retires the menu
 * some seconds later. BuildMenu sets up the whole scene, and the tests drive it with handler
 * calls, key presses and simulated time. Waits are tested by looking shortly before and shortly
 * after the expected moment.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/media/MediaLog.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/StatsHolder.h"
#include "game/menu/MainMenuScript.h"
#include "support/GameFixture.h"

using engine::GameObject;

namespace {

// The menu beside a gameplay controller whose on-foot interface waits hidden, as the level has it
// while the menu shows.
class MainMenuScriptTest : public GameTest {
  protected:
    // The flag is the state in which the controller's object is loaded; the menu has to cope with
    // both.
    void BuildMenu(bool controllerActive = true) {
        engine::Prefs::SetInt(core::keys::GameEconomy, 1234);
        Build([&] {
            hub = GameObject::Create("GameManager");
            // Set before GameManager is added, so that in the inactive case the component joins an
            // object that is already off.
            hub->SetActive(controllerActive);
            manager = hub->AddComponent<GameManager>();
            GameObject* canvas = GameObject::Create("Canvas");
            page = GameObject::Create("MainMenuUI", canvas);
            manager->CanvasMain = canvas;
            // The loop goes over the addresses of four controller fields, so each gets a hidden
            // part of its own, and levelParts keeps the same objects for the checks after onPlay.
            for (auto* field : {&manager->GeneralUI, &manager->ThirdPersonControls,
                                &manager->ThirdPersonCamera, &manager->ThirdPersonCharacter}) {
                GameObject* part = GameObject::Create("LevelPart", canvas);
                part->SetActive(false);
                *field = part;
                levelParts.push_back(part);
            }
            stats = GameObject::Create("StatsHolder");
            stats->AddComponent<StatsHolder>();
            loading = GameObject::Create("LoadingScreen");
            loading->SetActive(false);
            bar = GameObject::Create("Bar", loading)->AddComponent<engine::Image>();

            GameObject* menuObject = GameObject::Create("MainMenu");
            menu = menuObject->AddComponent<MainMenuScript>();
            dialogs = GameObject::Create("MenuCanvas");
            for (const char* name : {"ExitDialogue", "RateUsDialogue"})
                GameObject::Create(name, dialogs)->SetActive(false);
            menu->Canvas = dialogs;
            menu->loadingScreen = loading;
            menu->loadFillerImage = bar;
            // The menu is handed its own object, so when it switches this off it stops itself as
            // well.
            menu->MainMenuObject = menuObject;
            menu->StatsHolderObject = stats;
            menu->GameManagerObject = hub;
            menu->GamePointsText = GameObject::Create("Coins")->AddComponent<engine::Text>();
            menu->storePageLink = "https://store.example/game";
        });
        Step();
    }
    bool DialogShown(const char* name) const { return dialogs->FindChild(name)->activeSelf(); }
    // The key is down for one frame and released after it, so a later call counts as a new press.
    void PressBack() {
        runtime().input().PressKey(engine::Key::Escape);
        Step();
        runtime().input().ReleaseKey(engine::Key::Escape);
    }

    GameObject* hub = nullptr;
    GameManager* manager = nullptr;
    GameObject* page = nullptr;
    std::vector<GameObject*> levelParts;
    GameObject* stats = nullptr;
    GameObject* loading = nullptr;
    engine::Image* bar = nullptr;
    GameObject* dialogs = nullptr;
    MainMenuScript* menu = nullptr;
};

TEST_F(MainMenuScriptTest, WhileTheMenuShowsTheControllerIsOffEvenWhenItWasOnAsLoaded) {
    for (bool loadedActive : {true, false}) {
        SCOPED_TRACE(loadedActive ? "loaded active" : "loaded inactive");
        BuildMenu(loadedActive);
        EXPECT_FALSE(hub->activeSelf());
        if (loadedActive) {
            EXPECT_FALSE(manager->enabled());
        }
        EXPECT_EQ(menu->GamePointsText->text, "1234");
    }
}

TEST_F(MainMenuScriptTest, PlaySwapsTheLevelInBehindAQuarterSecondBarAndSwitchesTheMenuOffAfterFiveSeconds) {
    BuildMenu();
    menu->onPlay();
    // No Step comes before these checks: the swap has to be complete when onPlay returns, with the
    // loading screen already covering it.
    EXPECT_TRUE(hub->activeSelf());
    EXPECT_TRUE(manager->enabled());
    EXPECT_FALSE(page->activeSelf());
    for (GameObject* part : levelParts)
        EXPECT_TRUE(part->activeSelf());
    EXPECT_TRUE(loading->activeSelf());

    // After ten frames the bar is past half and the screen still up; eighteen in all are enough to
    // finish, and the bar is then back at 0 for the next use.
    Step(10);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_GT(bar->fillAmount, 0.5f);
    Step(8);
    EXPECT_FALSE(loading->activeSelf()) << "gone after about a quarter second";
    EXPECT_EQ(bar->fillAmount, 0.0f);

    // Real time: a stopped game does not hold the menu up.
    engine::Time::SetTimeScale(0.0);
    // Together with the eighteen frames above this is still short of five seconds, and the next
    // 0.5 seconds go past them.
    RunSeconds(4.6);
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    EXPECT_TRUE(stats->activeSelf());
    RunSeconds(0.5);
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_FALSE(menu->enabled());
    EXPECT_FALSE(stats->activeSelf());
    EXPECT_TRUE(hub->activeSelf()) << "the level plays on";
}

TEST_F(MainMenuScriptTest, ACoarseFrameThatSkipsTheLastFillsStillTakesTheLoadingScreenAway) {
    BuildMenu();
    menu->onPlay();
    // One such frame is longer than the whole quarter-second fill, so the bar jumps over its last
    // values. Taking the screen away must not depend on meeting one of them.
    Step(1, 0.3);
    Step(1, 0.3);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_EQ(bar->fillAmount, 0.0f);
}

TEST_F(MainMenuScriptTest, TheBackKeyOpensTheExitDialogAlsoInTheSecondsAfterPlay) {
    BuildMenu();
    PressBack();
    EXPECT_TRUE(DialogShown("ExitDialogue"));
    menu->onNo();
    EXPECT_FALSE(DialogShown("ExitDialogue"));

    menu->onPlay();
    // The loading screen is gone by now, but the menu has about two of its five seconds left and
    // still hears the key.
    RunSeconds(3);
    PressBack();
    EXPECT_TRUE(DialogShown("ExitDialogue"));
}

TEST_F(MainMenuScriptTest, RateNowOpensTheStorePageAndPutsTheDialogAwayThreeSecondsLater) {
    BuildMenu();
    menu->onRateUs();
    EXPECT_TRUE(DialogShown("RateUsDialogue"));
    // The three seconds count from here, not from the opening of the dialog.
    menu->RateNow();
    RunSeconds(2.9);
    EXPECT_TRUE(DialogShown("RateUsDialogue"));
    RunSeconds(0.2);
    EXPECT_FALSE(DialogShown("RateUsDialogue"));
    EXPECT_EQ(runtime().media().Count(engine::MediaLog::Kind::LinkOpened, "https://store.example/game"), 1u);
}

}  // namespace
