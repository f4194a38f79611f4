/*
 * Plays the main menu on the real scenes, from the consent bar through the profile, mode, map and
 * level panels into the gameplay scene. A test first writes the preferences or static game state
 * it wants the menu to find, then calls StartToMenu, then taps its way through the panels and
 * checks what is shown, saved and requested. Preferences are the link between menu and gameplay:
 * the menu writes the chosen mode, map and level, and the tests compare them with what the
 * gameplay scene sets up. The restart test stands apart, building its own runtimes over one store.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Widgets.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "platform/ads_sdk/AdService.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui_effects/ShineEffect.h"
#include "scenes/gameplay/RealScenes.h"
#include "scenes/gameplay/ScenePaths.h"

namespace keys = core::keys;
namespace paths = scenes::gameplay_scene::paths;

namespace {

using engine::HeadlessRuntime;
using engine::Prefs;

constexpr const char* kPlay = "Canvas/CanvasBackground/PlayButton";
constexpr const char* kCareer = "Canvas/ModeSelection/CareerButton";
constexpr const char* kRace = "Canvas/ModeSelection/RaceButton";
constexpr const char* kProfile = "Canvas/profileselection/Box";

// State that the menu should find at its start has to be written before StartToMenu, which loads
// the first scene and runs on until the menu is active.
class MainMenuSceneTest : public RealScenesTest {
  protected:
    // From the program's start to the menu, by the consent scene's bar.
    void StartToMenu() {
        // A player who answered the consent card before: the bar leads on to the menu.
        Prefs::SetInt(keys::IsFirstTime, 1);
        runtime().LoadFirstScene();
        // Makes sure the menu is reached by way of the consent scene and not loaded directly.
        ASSERT_EQ(runtime().scenes().ActiveScene()->buildIndex(), core::ConsentSceneIndex);
        ASSERT_TRUE(StepUntilScene(core::MainMenuScene, 4));
        Step();
    }
    // Unlocks levels 1 to furthest: 23 writes the keys of levels 1 to 23 and leaves 24 unset,
    // hence locked. Keys above furthest are not cleared, so within one test a second call can only
    // raise the number. Tests using this go straight to the play button, with no profile or daily
    // reward panel to close first.
    static void ReturningPlayerWithLevelsUpTo(int furthest) {
        Prefs::SetInt(keys::EconomyIntialized, 1);
        Prefs::SetInt(keys::RampsUnlocked, furthest);
        for (int level = 1; level <= furthest; ++level)
            Prefs::SetInt(keys::RampNumber(level), 1);
    }
    // The step after each tap lets the panel it opens appear before the next button is looked up.
    // Tests that need the state in the very moment of a press call Tap instead.
    void TapThrough(std::initializer_list<const char*> buttons) {
        for (const char* button : buttons) {
            Tap(button);
            Step();
        }
    }
    // Counts both showing and loading, so a request for an interstitial is seen whether or not an
    // ad was ready; creating a slot does not count.
    static size_t InterstitialCalls() {
        size_t calls = 0;
        for (const auto& record : platform::ads::AdService::Instance().Records())
            calls += record.kind == platform::ads::AdKind::Interstitial &&
                     (record.action == platform::ads::AdAction::Show ||
                      record.action == platform::ads::AdAction::Load);
        return calls;
    }
    // True only if the effect is enabled and the marker is visible. The path must name an existing
    // button that has a ShineEffect, as both are used without a check.
    static bool Shines(const std::string& button) {
        return At(button)->GetComponent<platform::ui_effects::ShineEffect>()->enabled() &&
               Shown(button + "/Marker");
    }
};

TEST_F(MainMenuSceneTest, TheConsentBarHandsOverToTheMenu) {
    StartToMenu();
    RunSeconds(2);
    EXPECT_EQ(ActiveScene(), core::MainMenuScene);
    EXPECT_TRUE(ErrorLines().empty());
    EXPECT_TRUE(Sent("Main Menu"));
    // The objects of the whole run came with the first scene and are still there.
    EXPECT_NE(At("AdsManager"), nullptr);
    EXPECT_NE(At("BluePrintManager"), nullptr);
    EXPECT_NE(At("BluePrintRewardByLevelWise"), nullptr);
}

TEST_F(MainMenuSceneTest, ANewPlayerMeetsTheProfileThenTheDailyRewardThenHome) {
    StartToMenu();
    // The test never wrote this key, so the start itself has set up the new player's economy by
    // now.
    EXPECT_EQ(Prefs::GetInt(keys::EconomyIntialized), 1);
    EXPECT_EQ(HeadlessRuntime::TextAt("Canvas/Purse/GamePointsText"), "0");
    EXPECT_TRUE(Shown("Canvas/profileselection"));
    TapThrough({"Canvas/profileselection/Box/ProfileScreen/DoneButton"});
    EXPECT_TRUE(Shown("Canvas/daily_reward_panel"));
    // The play button is tapped right after closing the reward, so reaching the career button also
    // proves that home was in front.
    TapThrough({"Canvas/daily_reward_panel/Box/CloseButton", kPlay});
    EXPECT_TRUE(Shown(kCareer));
}

// Esc is the phone's back key: front to back, one panel at a time, then the question whether to leave.
TEST_F(MainMenuSceneTest, TheBackKeyClosesWhatIsInFrontAndWalksBackToHome) {
    StartToMenu();
    // The key is released, with a step of its own, before the next call, so that calls in a row
    // count as separate presses.
    const auto back = [&] {
        runtime().input().PressKey(engine::Key::Escape);
        Step();
        runtime().input().ReleaseKey(engine::Key::Escape);
        Step();
    };
    back();
    EXPECT_FALSE(Shown("Canvas/profileselection"));
    EXPECT_TRUE(Shown("Canvas/daily_reward_panel"));
    back();
    EXPECT_TRUE(Shown("Canvas/CanvasBackground"));
    TapThrough({kPlay, kCareer, "Canvas/MapSelection/Page_0/Map_0"});
    ASSERT_TRUE(Shown("Canvas/LevelSelectionPanel"));
    // The order is the way back: from the levels to the maps, the modes and then home, one press
    // each.
    for (const char* panel : {"Canvas/MapSelection", "Canvas/ModeSelection", "Canvas/CanvasBackground"}) {
        back();
        EXPECT_TRUE(Shown(panel)) << panel;
    }
    back();
    EXPECT_TRUE(Shown("Canvas/ExitDialogue"));
    // A player who presses Esc and then Enter, or Esc once too often, stays in the game.
    EXPECT_EQ(engine::UserInterface::NavigationFocus(), At("Canvas/ExitDialogue/Box/NoButton"));
    engine::UserInterface::Navigate(engine::Key::Enter);
    Step();
    EXPECT_FALSE(Shown("Canvas/ExitDialogue"));
    // The second way out of the question: Esc opens it and Esc again closes it, without asking the
    // program to quit.
    back();
    EXPECT_TRUE(Shown("Canvas/ExitDialogue"));
    back();
    EXPECT_FALSE(Shown("Canvas/ExitDialogue"));
    EXPECT_TRUE(Shown("Canvas/CanvasBackground"));
    EXPECT_FALSE(runtime().QuitRequested());
}

TEST_F(MainMenuSceneTest, TheCareerLevelsOpenOnThePageOfTheFurthestLevelWhichShines) {
    ReturningPlayerWithLevelsUpTo(23);
    StartToMenu();
    TapThrough({kPlay, kCareer, "Canvas/MapSelection/Page_0/Map_0"});
    // Pages count from 0 and levels from 1, so level 23 is on the third page, and that page must
    // be the one open.
    EXPECT_TRUE(Shown("Canvas/LevelSelectionPanel/Page_2"));
    EXPECT_FALSE(Shown("Canvas/LevelSelectionPanel/Page_0"));
    EXPECT_TRUE(Shines("Canvas/LevelSelectionPanel/Page_2/Level_23"));
    // Level 22 is unlocked as well, but only the furthest level is marked.
    EXPECT_FALSE(Shines("Canvas/LevelSelectionPanel/Page_2/Level_22"));
    EXPECT_TRUE(Shown("Canvas/LevelSelectionPanel/Page_2/Level_24/Lock"));
    // Taps directly to get the result back, because a refusal is what is wanted: 24 is the first
    // locked level.
    EXPECT_FALSE(engine::UserInterface::Tap(*At("Canvas/LevelSelectionPanel/Page_2/Level_24")).ok);
}

TEST_F(MainMenuSceneTest, TheMapPanelsCareerHintIsBackAfterALookAtTheRaces) {
    ReturningPlayerWithLevelsUpTo(11);
    StartToMenu();
    // Going to the races first hides the hint. Eleven levels are needed for that, since the race
    // button is still closed at ten.
    TapThrough({kPlay, kRace});
    EXPECT_FALSE(Shown("Canvas/MapSelection/CareerHint"));
    TapThrough({"Canvas/MapSelection/BackButton", kCareer});
    EXPECT_TRUE(Shown("Canvas/MapSelection/CareerHint"));
}

TEST_F(MainMenuSceneTest, TheRaceButtonOpensAfterTheTenthCareerLevel) {
    // Ten has to come before eleven: both rounds share the same preferences, and the key for level
    // 11 would otherwise still be set in the round for 10.
    for (int furthest : {10, 11}) {
        SCOPED_TRACE(furthest);
        ReturningPlayerWithLevelsUpTo(furthest);
        StartToMenu();
        TapThrough({kPlay});
        EXPECT_EQ(Shown(std::string(kRace) + "/BlackPanel"), furthest == 10);
        EXPECT_EQ(engine::UserInterface::Tap(*At(kRace)).ok, furthest == 11);
    }
}

// Map 3 is the night: the level is played under the sky the menu showed.
TEST_F(MainMenuSceneTest, CareerLevelFiveOnMapThreeShowsAnAdAndStartsThatLevelUnderThatSky) {
    ReturningPlayerWithLevelsUpTo(6);
    // A race choice planted beforehand; it must still be 4 after the career level is picked, which
    // shows that the two modes keep separate selections.
    Prefs::SetInt(keys::selected_multi_level_is, 4);
    StartToMenu();
    RunSeconds(6);  // the ad controller's three slots have loaded
    TapThrough({kPlay, kCareer, "Canvas/MapSelection/NextButton", "Canvas/MapSelection/Page_1/Map_3"});
    ASSERT_EQ(engine::RenderSettings::Current().skybox->name, "Sky_Night");
    // Taken after the slots have loaded and just before the press, so the difference counts only
    // what the presses below cause.
    const size_t adCallsBefore = InterstitialCalls();
    Tap("Canvas/LevelSelectionPanel/Page_0/Level_5");
    // A second press in the same moment, before the loading screen covers the menu.
    At("Canvas/LevelSelectionPanel/Page_0/Level_5")->GetComponent<engine::Button>()->Click();
    // Two presses, one ad call: the second must not ask for another interstitial.
    EXPECT_EQ(InterstitialCalls(), adCallsBefore + 1);
    EXPECT_EQ(Prefs::GetInt(keys::mode_is), 0);
    EXPECT_EQ(Prefs::GetInt(keys::map_is), 3);
    // Level 6 is the furthest, so 5 shows that the tapped level is saved and not the last unlocked
    // one.
    EXPECT_EQ(Prefs::GetInt(keys::selected_level_is), 5);
    EXPECT_EQ(Prefs::GetInt(keys::selected_multi_level_is), 4);
    Step();
    EXPECT_TRUE(Shown(paths::LoadingScreen));

    ASSERT_TRUE(StepUntilScene(core::GamePlayScene));
    Step();
    ASSERT_NE(GameManager::instance.Value().Get(), nullptr);
    EXPECT_EQ(GameManager::instance->rampNum, 5);
    EXPECT_TRUE(Shown(paths::RampCourse(5)));
    EXPECT_EQ(engine::RenderSettings::Current().skybox->name, "Sky_Night");
    EXPECT_TRUE(ErrorLines().empty());
}

// Races are not built yet: the menu goes as far as loading the level, and the level says so.
TEST_F(MainMenuSceneTest, ARaceLevelLoadsTheGameplaySceneInRaceMode) {
    ReturningPlayerWithLevelsUpTo(11);
    // Race levels have unlock keys of their own; the career keys written above open the race
    // button but not this level.
    Prefs::SetInt(keys::RampNumber_Multiplayer(1), 1);
    StartToMenu();
    TapThrough({kPlay, kRace, "Canvas/MapSelection/Page_0/Map_1"});
    ASSERT_TRUE(Shown("Canvas/LevelSelectionPanel_multiplayer"));
    EXPECT_FALSE(Shown("Canvas/MapSelection/CareerHint"));
    Tap("Canvas/LevelSelectionPanel_multiplayer/Page_0/Level_1");
    // Mode 1 is a race and 0 the career, and a race level is saved under its own key.
    EXPECT_EQ(Prefs::GetInt(keys::mode_is), 1);
    EXPECT_EQ(Prefs::GetInt(keys::selected_multi_level_is), 1);
    ASSERT_TRUE(StepUntilScene(core::GamePlayScene));
    Step(3);
    GameManager* manager = GameManager::instance.Value().Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->int_mulitpler_is, 1);
    EXPECT_TRUE(manager->multiplayer_env[1]->activeSelf());
}

// The bar follows the load's steps, one per course, rather than jumping from empty to full.
TEST_F(MainMenuSceneTest, TheLoadingBarShowsProgressBeforeTheGameplaySceneArrives) {
    ReturningPlayerWithLevelsUpTo(1);
    StartToMenu();
    TapThrough({kPlay, kCareer, "Canvas/MapSelection/Page_0/Map_0"});
    // Leaves the background load no time budget, so that it spreads over many frames and the bar
    // can be watched. It is set only now, so the way to the menu loads as usual.
    runtime().scenes().SetBackgroundBudget(0);
    Tap("Canvas/LevelSelectionPanel/Page_0/Level_1");
    auto* bar = At("LoadingScreen/Bar/Fill")->GetComponent<engine::Image>();
    int partlyFull = 0;
    float last = 0;
    for (int frame = 0; ActiveScene() != core::GamePlayScene; ++frame) {
        // Ends the test if the load never finishes, instead of looping forever.
        ASSERT_LT(frame, 200);
        Step();
        // Checked again after the step, so that the bar fetched in the menu is not read once the
        // scene has changed.
        if (ActiveScene() == core::GamePlayScene)
            break;
        // The bar may stand still between frames but must not go back.
        EXPECT_GE(bar->fillAmount, last);
        last = bar->fillAmount;
        // Counts frames, not distinct values: fills of 0, 0.25, 0.25 and 1 would add 2.
        partlyFull += last > 0 && last < 1 ? 1 : 0;
    }
    EXPECT_GE(partlyFull, 20);
}

// A Restart or Next earlier in the run leaves from_next set; a level from the menu still starts on foot.
TEST_F(MainMenuSceneTest, PlayFromTheMenuStartsOnFootAfterARestart) {
    ReturningPlayerWithLevelsUpTo(1);
    // Static members outlive a scene, so this stands in for what an earlier level in the same run
    // left behind.
    GameManager::from_next = true;
    GameManager::VehicleNum = 1;
    StartToMenu();
    // The flag is already cleared on arrival in the menu, before a level is picked.
    EXPECT_FALSE(GameManager::from_next);

    TapThrough(
        {kPlay, kCareer, "Canvas/MapSelection/Page_0/Map_0", "Canvas/LevelSelectionPanel/Page_0/Level_1"});
    ASSERT_TRUE(StepUntilScene(core::GamePlayScene));
    Step();
    EXPECT_TRUE(Shown(paths::OnFootCharacter));
    EXPECT_FALSE(Shown(paths::VehicleCamera));
    EXPECT_EQ(GameManager::instance->currentVehicle.Get(), nullptr);
}

// The restart test has no fixture, so it brings its own tap. It returns void because the fatal
// assertions require that.
void TapOrFail(const std::string& path) {
    engine::GameObject* object = HeadlessRuntime::FindPath(path);
    ASSERT_NE(object, nullptr) << path;
    engine::UserInterface::TapResult tapped = engine::UserInterface::Tap(*object);
    ASSERT_TRUE(tapped.ok) << path << ": " << tapped.error;
}

// Two runs of the program on one save: what the first typed and picked, the second shows.
TEST(MainMenuRestartTest, TheProfileSurvivesARestart) {
    engine::MemoryPreferenceStore store;
    // Each call is one run of the program: the runtime lives only as long as the call, while the
    // store outside it carries the save to the next. It loads the menu directly, without the
    // consent scene.
    auto run = [&store](const std::function<void()>& play) {
        engine::RuntimeOptions options;
        options.store = &store;
        HeadlessRuntime headless(options);
        platform::ConnectPlatformServices(headless.runtime());
        scenes::RegisterBuildList(headless.runtime());
        headless.runtime().scenes().LoadScene(core::MainMenuScene);
        headless.Step(2);
        play();
        // Gives the last taps time to take effect before the runtime is destroyed.
        headless.Step(2);
    };
    run([] {
        HeadlessRuntime::FindPath(std::string(kProfile) + "/ProfileScreen/NameField")
            ->GetComponent<engine::InputField>()
            ->SetText("Ana Luísa");
        // Choosing an icon takes two taps, the icon and then the confirmation; the done button
        // then closes the profile.
        for (const char* button : {"/ProfileScreen/PlayerIconButton", "/IconChooser/Icon_4",
                                   "/IconChooser/SureButton", "/ProfileScreen/DoneButton"})
            TapOrFail(std::string(kProfile) + button);
        EXPECT_EQ(HeadlessRuntime::TextAt("Canvas/PlayerBadge/PlayerName"), "Ana Luísa");
    });
    run([] {
        // The profile was completed in the first run, so it does not open again.
        EXPECT_FALSE(HeadlessRuntime::FindPath("Canvas/profileselection")->activeSelf());
        EXPECT_EQ(HeadlessRuntime::TextAt("Canvas/PlayerBadge/PlayerName"), "Ana Luísa");
        // Checks the picture through its sprite: Icon_4, picked in the first run, is expected to
        // appear as "avatar_arrow".
        EXPECT_EQ(HeadlessRuntime::FindPath("Canvas/PlayerBadge/PlayerImage")
                      ->GetComponent<engine::Image>()
                      ->overrideSprite,
                  "avatar_arrow");
    });
}

}  // namespace
