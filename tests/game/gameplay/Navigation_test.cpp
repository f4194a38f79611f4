/*
 * Exercises leaving and re-entering the gameplay scene: pause and resume, Next, Restart, Home and
 * the interstitial button. The fixture registers a builder for each of the two scenes, and each
 * builder counts its runs, so a test can tell how many loads really took place. A test saves its
 * level keys, builds a level, calls the manager's button handlers directly, lets frames pass until
 * the load is done, and then reads the active scene and the saved keys. The level built by the
 * test is reached through scene, the one made by a load through next.
 */
#include <gtest/gtest.h>

#include "engine/media/MediaLog.h"
#include "engine/runtime/Runtime.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameplayScene.h"

using engine::GameObject;
namespace keys = core::keys;

namespace {

// The menu and the gameplay scene are in the build list, so Next, Restart and Home really load them.
class NavigationTest : public GameplayTest {
  protected:
    NavigationTest() {
        runtime().scenes().Register("MainMenu__", [this](engine::SceneBuild&) {
            ++menuBuilds;
            GameObject::Create("Menu");
        });
        runtime().scenes().Register("MainMenu__GamePlay", [this](engine::SceneBuild&) {
            ++gameplayBuilds;
            // Reset before each build, so that next holds only objects of the latest load and
            // nothing from a scene that load replaced.
            next = GameplayScene{};
            gameplay_test::BuildGameplayScene(next);
        });
    }

    std::string ActiveScene() { return runtime().scenes().ActiveScene()->name(); }
    size_t Clicks() { return runtime().media().Count(engine::MediaLog::Kind::AudioPlayOnce, "click"); }
    // Needs an ads manager that has a banner view, since both pointers are followed without a
    // check.
    bool BannerDestroyed() { return AdsManager::Instance->bannerView->IsDestroyed(); }
    // A button only asks for a load; the new scene becomes active in later frames. Checks on
    // ActiveScene or on the build counters belong after this call, checks on objects of the old
    // scene before it.
    void FinishLoad() { Step(5); }

    GameplayScene next;
    int menuBuilds = 0;
    int gameplayBuilds = 0;
};

// Mode 0 is the career and mode 1 a race. In a race, raceStarted decides which of the two race
// panels is the current one, and so which one pausing must hide.
struct PauseCase {
    int mode;
    bool raceStarted;
};

// GoogleTest finds this overload by argument type and uses it to print the parameter. Career is
// tested first because raceStarted changes nothing there.
void PrintTo(const PauseCase& c, std::ostream* out) {
    *out << (c.mode == 0 ? "career" : c.raceStarted ? "race started" : "race before the start");
}

class PauseTest : public NavigationTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseTest, PauseStopsEverythingAndResumeBringsItBack) {
    const PauseCase c = GetParam();
    SetKey(keys::mode_is, c.mode);
    BuildLevel([](GameplayScene& s) {
        s.manager->multiplayer_race_start_panel = GameObject::Create("StartPanel");
        s.manager->multiplayer_race__panel = GameObject::Create("RacePanel");
    });
    manager()._is_multiplayer_race_start = c.raceStarted;
    // Mirrors the choice the manager has to make: the race panel once the race has started, the
    // start panel before that. The other panel must stay as it is throughout.
    GameObject* current = c.raceStarted ? manager().multiplayer_race__panel.Get()
                                        : manager().multiplayer_race_start_panel.Get();
    GameObject* other = c.raceStarted ? manager().multiplayer_race_start_panel.Get()
                                      : manager().multiplayer_race__panel.Get();
    // A baseline, so the check after the pause counts only the banner that the pause itself
    // creates.
    const int banners = gameplay_test::BannersCreated();

    ASSERT_NE(scene.PlayingTrackSource(), nullptr);
    manager().onPauseBtn();
    EXPECT_TRUE(scene.bgm->mute);
    EXPECT_TRUE(scene.PlayingTrackSource()->mute);
    // A track switched to while paused stays silent too.
    manager().BGMaudioSwitch();
    EXPECT_TRUE(scene.PlayingTrackSource()->mute);
    EXPECT_EQ(gameplay_test::BannersCreated(), banners + 1);
    EXPECT_FALSE(scene.vehicleSound->activeSelf());
    EXPECT_TRUE(scene.Dialog("PauseDialogue")->activeSelf());
    EXPECT_EQ(TimeScale(), 0.0);
    // Only a race hides its current panel. With {1, false} the start panel goes off and the race
    // panel stays on; with {0, false} both stay on.
    EXPECT_EQ(current->activeSelf(), c.mode == 0);
    EXPECT_TRUE(other->activeSelf());

    // Opened by hand, because pausing does not open it; without this the later check that resuming
    // closes it would prove nothing.
    scene.Dialog("3rdRevivePanel")->SetActive(true);
    manager().onResumeBtn();
    EXPECT_FALSE(scene.bgm->mute);
    EXPECT_FALSE(scene.PlayingTrackSource()->mute);
    EXPECT_TRUE(BannerDestroyed());
    EXPECT_TRUE(scene.vehicleSound->activeSelf());
    EXPECT_FALSE(scene.Dialog("PauseDialogue")->activeSelf());
    EXPECT_FALSE(scene.Dialog("3rdRevivePanel")->activeSelf());
    EXPECT_EQ(TimeScale(), 1.0);
    EXPECT_TRUE(current->activeSelf());
    // One click for the pause and one for the resume; switching the track in between adds none.
    EXPECT_EQ(Clicks(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Modes, PauseTest,
                         ::testing::Values(PauseCase{0, false}, PauseCase{1, false}, PauseCase{1, true}));

TEST_F(NavigationTest, CareerNextOpensTheNextLevelWithTheSameVehicleOnceEvenIfPressedTwice) {
    SetKey(keys::selected_level_is, 7);
    SetKey(keys::VehicleNumber(3), 1);
    BuildLevel();
    manager().InVehicleArea(3);
    manager().onSelectVehiclesBtn();
    manager().OnComplete();  // the dialog stops time; the load does not need it
    // Confirms that time really is stopped before Next, so that the time scale of 1 after the load
    // shows that it was restored on the way.
    ASSERT_EQ(TimeScale(), 0.0);

    manager().onNextBtn(false);
    manager().onNextBtn(false);
    // Two presses move 7 to 8 and not to 9: the second is ignored while the load is pending.
    EXPECT_EQ(Key(keys::selected_level_is), 8);
    EXPECT_EQ(Key(keys::mode_is), 0);
    EXPECT_TRUE(GameManager::from_next);
    EXPECT_TRUE(BannerDestroyed());

    FinishLoad();
    EXPECT_EQ(ActiveScene(), "MainMenu__GamePlay");
    EXPECT_EQ(TimeScale(), 1.0);
    // Nobody picks a vehicle in the loaded scene, yet vehicle 3 already stands on ramp 8. The
    // choice made in the earlier scene is carried over.
    EXPECT_EQ(next.manager->rampNum, 8);
    EXPECT_EQ(next.Vehicle(3)->transform().Position(), gameplay_test::RampStart(8));
}

// The level saved before Next, the level expected afterwards, and the scene where Next should end
// up.
struct RaceNextCase {
    int raceLevel;
    int raceLevelAfter;
    const char* scene;
};

void PrintTo(const RaceNextCase& c, std::ostream* out) {
    *out << "race level " << c.raceLevel;
}

class RaceNextTest : public NavigationTest, public ::testing::WithParamInterface<RaceNextCase> {};

TEST_P(RaceNextTest, RaceNextAdvancesUpToTheLastRaceThenGoesHome) {
    const RaceNextCase c = GetParam();
    SetKey(keys::mode_is, 1);
    SetKey(keys::selected_multi_level_is, c.raceLevel);
    BuildLevel();
    manager().onNextBtn(true);
    manager().onNextBtn(true);
    // The button was pressed twice, so a handler that counted both presses would show here as one
    // level too many or as a wrong scene after the load.
    EXPECT_EQ(Key(keys::selected_multi_level_is), c.raceLevelAfter);
    EXPECT_EQ(Key(keys::mode_is), 1);
    FinishLoad();
    EXPECT_EQ(ActiveScene(), c.scene);
}

// Race 20 is the last. 19 advances to 20 and loads gameplay again; 20 stays and leads to the menu;
// 27, past the end, is brought back to 20 and leads to the menu too.
INSTANTIATE_TEST_SUITE_P(Levels, RaceNextTest,
                         ::testing::Values(RaceNextCase{19, 20, "MainMenu__GamePlay"},
                                           RaceNextCase{20, 20, "MainMenu__"},
                                           RaceNextCase{27, 20, "MainMenu__"}));

TEST_F(NavigationTest, RestartPlaysTheSameLevelAgain) {
    for (int mode : {0, 1}) {
        SetKey(keys::mode_is, mode);
        // Both level keys hold 5 in both modes, so a restart that advanced either of them, even
        // the one of the other mode, would be noticed.
        SetKey(keys::selected_level_is, 5);
        SetKey(keys::selected_multi_level_is, 5);
        // The flag is static and the first pass leaves it true; without the reset the second pass
        // would succeed whatever the restart did.
        GameManager::from_next = false;
        BuildLevel();
        manager().onRestartBtn(true);
        EXPECT_TRUE(GameManager::from_next);
        EXPECT_TRUE(scene.traffic->activeSelf());
        FinishLoad();
        EXPECT_EQ(ActiveScene(), "MainMenu__GamePlay");
        EXPECT_EQ(Key(keys::mode_is), mode);
        EXPECT_EQ(Key(keys::selected_level_is), 5);
        EXPECT_EQ(Key(keys::selected_multi_level_is), 5);
    }
}

// The first tap of a level end wins; a second one while the scene loads would queue another load.
TEST_F(NavigationTest, RestartHomeAndNextTakeOneTapBetweenThem) {
    using Tap = void (*)(GameManager&);
    // Lambdas that capture nothing convert to plain function pointers, which lets each row of the
    // table hold its two taps.
    const Tap restart = [](GameManager& m) { m.onRestartBtn(true); };
    const Tap home = [](GameManager& m) { m.onHomeBtn(false); };
    const Tap next = [](GameManager& m) { m.onNextBtn(false); };
    struct Case {
        const char* name;
        Tap first;
        Tap second;
        const char* scene;
    };
    for (const Case& c : {Case{"Restart twice", restart, restart, "MainMenu__GamePlay"},
                          Case{"Home twice", home, home, "MainMenu__"},
                          Case{"Restart then Home", restart, home, "MainMenu__GamePlay"},
                          Case{"Next then Restart", next, restart, "MainMenu__GamePlay"}}) {
        SCOPED_TRACE(c.name);
        BuildLevel();
        // The click log keeps growing over the cases, so each case compares against its own
        // starting count.
        const size_t clicks = Clicks();
        // Zeroed after BuildLevel and before the first tap, so that the sum below counts only
        // loads caused by the taps.
        menuBuilds = gameplayBuilds = 0;
        c.first(manager());
        // A frame passes between the taps, so the guard has to last beyond the frame of the first
        // one.
        Step();
        c.second(manager());
        FinishLoad();
        EXPECT_EQ(ActiveScene(), c.scene);
        // The active scene alone would not reveal a second load of the same scene, as in "Restart
        // twice"; the number of builds does.
        EXPECT_EQ(menuBuilds + gameplayBuilds, 1);
        EXPECT_EQ(Clicks(), clicks + 1);
    }
}

TEST_F(NavigationTest, HomeFromARaceClosesTheRaceEndPanel) {
    for (bool race : {false, true}) {
        BuildLevel(
            [](GameplayScene& s) { s.manager->multiplayer_race_end_panel = GameObject::Create("EndPanel"); });
        // Fetched before the button is pressed and read before FinishLoad, because the load
        // replaces the scene that owns the panel.
        GameObject* endPanel = manager().multiplayer_race_end_panel.Get();
        manager().onHomeBtn(race);
        // Home from a race closes the panel; Home from the career leaves it open.
        EXPECT_EQ(endPanel->activeSelf(), !race);
        EXPECT_TRUE(BannerDestroyed());
        FinishLoad();
        EXPECT_EQ(ActiveScene(), "MainMenu__");
    }
}

TEST_F(NavigationTest, TheInterstitialButtonAsksTheAdController) {
    BuildLevel();
    manager().ShowInterstitialAd(7);
    // Nothing has loaded yet, so the controller asks its slots again; the first goes out after 1.5 s.
    RunSeconds(1.6);
    // Each record adds 0 or 1, so the sum is the number of interstitials created; banners in the
    // same records do not count.
    size_t interstitials = 0;
    for (const auto& record : platform::ads::AdService::Instance().Records())
        interstitials += record.action == platform::ads::AdAction::Create &&
                         record.kind == platform::ads::AdKind::Interstitial;
    EXPECT_EQ(interstitials, 1u);
}

}  // namespace
