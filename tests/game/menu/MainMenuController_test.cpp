/*
 * Builds the main menu as a new player meets it and checks its start, its header, the way from
 * mode to map to level, and its dialogs and links. The menu reads the preferences and the static
 * GameManager flags when it starts, so a test sets these before BuildMenu and presses buttons
 * afterwards by calling the menu's methods. Results are read from the panels, the preferences, the
 * media log and the error lines. Clicks and error lines add up from the start of the runtime, so
 * tests that measure an action take a count before it and compare the difference.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/media/MediaLog.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "game/ads/AdsManager.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/menu/MainMenuController.h"
#include "game/props/play_fx.h"
#include "platform/analytics_sdk/Analytics.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::Prefs;
namespace keys = core::keys;

namespace {

constexpr const char* kStorePage = "https://store.example/skyramp";

class MainMenuControllerTest : public GameTest {
  protected:
    // The menu with its panels as a new player's scene has them: home, daily reward and profile shown.
    void BuildMenu() {
        Build([this] {
            GameObject* camera = GameObject::Create("Main Camera");
            camera->AddComponent<engine::Camera>();
            camera->AddComponent<engine::AudioSource>();
            // The clip's name is what Clicks looks for in the media log, so the two must stay the
            // same.
            camera->AddComponent<play_fx>()->button_sound =
                std::make_shared<engine::AudioClip>(engine::AudioClip{"click", 0.1});
            GameObject::Create("Ads")->AddComponent<AdsManager>();
            menu = GameObject::Create("Menu")->AddComponent<MainMenuController>();
            GameObject* canvas = GameObject::Create("Canvas");
            menu->Canvas = canvas;
            // Tests look up both dialogs by name under the canvas. This one starts hidden, while
            // the rating dialog starts shown.
            GameObject::Create("ExitDialogue", canvas)->SetActive(false);
            GameObject::Create("RateUsDialogue", canvas);
            menu->CanvasBackground = Panel("Home", true);
            menu->daily_reward_panel = Panel("Daily", true);
            menu->profileselection = Panel("Profile", true);
            menu->ModeSelection = Panel("Mode", false);
            menu->MapSelection = Panel("Map", false);
            menu->LevelSelectionPanel = Panel("Levels", false);
            menu->LevelSelectionPanel_multiplayer = Panel("RaceLevels", false);
            menu->GamePointsText.emplace_back(GameObject::Create("Coins")->AddComponent<engine::Text>());
            menu->PlayerName.emplace_back(GameObject::Create("Name")->AddComponent<engine::Text>());
            menu->PlayerImage.emplace_back(GameObject::Create("Icon")->AddComponent<engine::Image>());
            // Three icons make 0 to 2 the usable ids; the header test saves 7 to fall outside
            // them.
            menu->playerIcons = {"icon0", "icon1", "icon2"};
            // Four skies, so map 3 has the last one and map 9 has none.
            for (const char* sky : {"Sky0", "Sky1", "Sky2", "Sky3"})
                menu->skyboxes.push_back(engine::Material::Make(sky, {}));
            menu->storePageLink = kStorePage;
        });
        Step();
    }
    static GameObject* Panel(const char* name, bool shown) {
        GameObject* panel = GameObject::Create(name);
        panel->SetActive(shown);
        return panel;
    }
    static bool Shown(const engine::Ref<GameObject>& panel) { return panel->activeSelf(); }
    size_t Clicks() { return runtime().media().Count(engine::MediaLog::Kind::AudioPlayOnce, "click"); }

    MainMenuController* menu = nullptr;
};

TEST_F(MainMenuControllerTest, ANewPlayerGetsTheFirstRunKeysAndKeepsTheScenesPanels) {
    BuildMenu();
    for (const auto& key : {std::string(keys::EconomyIntialized), keys::RampNumber(1), keys::VehicleNumber(1),
                            std::string(keys::VehiclesUnlocked), std::string(keys::RampsUnlocked),
                            keys::RampNumber_Multiplayer(1)})
        EXPECT_EQ(Prefs::GetInt(key), 1) << key;
    // GetInt alone could not tell a stored 0 from a key that was never written, so the key's
    // presence is checked too.
    EXPECT_TRUE(Prefs::HasKey(keys::FirstTimePlay));
    EXPECT_EQ(Prefs::GetInt(keys::FirstTimePlay), 0);
    // A new player has no stored balance, yet the header shows "0".
    EXPECT_FALSE(Prefs::HasKey(keys::GameEconomy));
    EXPECT_EQ(menu->GamePointsText[0]->text, "0");
    EXPECT_EQ(menu->PlayerName[0]->text, "");
    EXPECT_EQ(menu->PlayerImage[0]->overrideSprite, "icon0");
    EXPECT_TRUE(Shown(menu->CanvasBackground));
    EXPECT_TRUE(Shown(menu->daily_reward_panel));
    EXPECT_TRUE(Shown(menu->profileselection));
}

TEST_F(MainMenuControllerTest, AReturningPlayerKeepsProgressAndStartsAtHome) {
    // This key marks the save as already set up. The first-run values are then not written, so
    // RampsUnlocked stays 17 and FirstTimePlay is never created.
    Prefs::SetInt(keys::EconomyIntialized, 1);
    Prefs::SetInt(keys::RampsUnlocked, 17);
    Prefs::SetInt(keys::GameEconomy, 4321);
    Prefs::SetString(keys::PlayerName, "Ana");
    Prefs::SetInt(keys::playerIconID, 2);
    BuildMenu();
    EXPECT_EQ(Prefs::GetInt(keys::RampsUnlocked), 17);
    EXPECT_FALSE(Prefs::HasKey(keys::FirstTimePlay));
    // BuildMenu creates the daily reward and profile panels shown, so it is the menu's own start
    // that has to hide them.
    EXPECT_FALSE(Shown(menu->daily_reward_panel));
    EXPECT_FALSE(Shown(menu->profileselection));
    EXPECT_TRUE(Shown(menu->CanvasBackground));
    EXPECT_EQ(menu->GamePointsText[0]->text, "4321");
    EXPECT_EQ(menu->PlayerName[0]->text, "Ana");
    EXPECT_EQ(menu->PlayerImage[0]->overrideSprite, "icon2");
}

TEST_F(MainMenuControllerTest, StartingSendsMainMenuClearsFromNextAndOpensModesWhenAsked) {
    // Both flags are static and outlive a scene. The menu must clear them as it starts, or the
    // next visit would act on them again.
    GameManager::from_next = true;
    GameManager::enable_mode_selection = true;
    BuildMenu();
    EXPECT_FALSE(GameManager::from_next);
    EXPECT_FALSE(GameManager::enable_mode_selection);
    EXPECT_FALSE(Shown(menu->CanvasBackground));
    EXPECT_TRUE(Shown(menu->ModeSelection));
    bool sent = false;
    // Looks through all events, so the test does not depend on what else is sent at the start or
    // in which order.
    for (const auto& event : platform::analytics::Analytics::Instance().Events())
        sent = sent || event.text == "Main Menu";
    EXPECT_TRUE(sent);
}

// The header never shows past its room, nor a face that is not there; the save keeps what it had.
TEST_F(MainMenuControllerTest, TheHeaderCapsLongNamesAndFallsBackToIconZero) {
    // 40 characters are longer than the header shows. It cuts the name to ShownNameLength and adds
    // three dots, while the preference keeps the full name.
    const std::string longName(40, 'x');
    Prefs::SetString(keys::PlayerName, longName);
    Prefs::SetInt(keys::playerIconID, 7);
    BuildMenu();
    EXPECT_EQ(menu->PlayerName[0]->text, std::string(MainMenuController::ShownNameLength, 'x') + "...");
    EXPECT_EQ(Prefs::GetString(keys::PlayerName), longName);
    EXPECT_EQ(menu->PlayerImage[0]->overrideSprite, "icon0");
    // The name and the icon id are both out of bounds here, yet only one error line may come of
    // it.
    EXPECT_EQ(ErrorLines().size(), 1u);
}

// One way through the menu. careerLevels says which of the two level panels must open; the other
// must stay hidden.
struct RoadCase {
    const char* name;
    int mode;
    bool careerLevels;
    size_t clicks;  // mode and, in the career, map buttons click twice
};

void PrintTo(const RoadCase& c, std::ostream* out) {
    *out << c.name;
}

class MenuRoadTest : public MainMenuControllerTest, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(MenuRoadTest, ModeThenMapOpensThatModesLevels) {
    const RoadCase c = GetParam();
    BuildMenu();
    menu->open_mode_selection_panel();
    // Counted after the mode panel is opened, so only the two choices below are measured: 2 + 2
    // clicks in the career and 2 + 1 in the race.
    const size_t before = Clicks();
    menu->mode_selection(c.mode);
    menu->map_selection(3);
    EXPECT_EQ(Clicks() - before, c.clicks);
    EXPECT_EQ(Prefs::GetInt(keys::mode_is), c.mode);
    EXPECT_EQ(Prefs::GetInt(keys::map_is), 3);
    EXPECT_EQ(engine::RenderSettings::Current().skybox, menu->skyboxes[3]);
    EXPECT_FALSE(Shown(menu->ModeSelection));
    EXPECT_FALSE(Shown(menu->MapSelection));
    EXPECT_EQ(Shown(menu->LevelSelectionPanel), c.careerLevels);
    EXPECT_EQ(Shown(menu->LevelSelectionPanel_multiplayer), !c.careerLevels);

    // Going back leads to the map panel, not the mode panel, and closes whichever level panel was
    // open.
    menu->back_btn_of_level_selection_panel();
    EXPECT_TRUE(Shown(menu->MapSelection));
    EXPECT_FALSE(Shown(menu->LevelSelectionPanel));
    EXPECT_FALSE(Shown(menu->LevelSelectionPanel_multiplayer));
}

// The last argument names each instance after its case, so the names must be unique and hold only
// characters GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(Modes, MenuRoadTest,
                         ::testing::Values(RoadCase{"career", 0, true, 4}, RoadCase{"race", 1, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuControllerTest, AMapWithoutASkyKeepsTheSkyWithOneErrorLine) {
    BuildMenu();
    // Sets a known sky first, so that keeping it can be told from falling back to another one.
    engine::RenderSettings::Current().skybox = menu->skyboxes[1];
    menu->map_selection(9);
    EXPECT_EQ(engine::RenderSettings::Current().skybox, menu->skyboxes[1]);
    EXPECT_EQ(ErrorLines().size(), 1u);
}

// Each level button writes its own mode's key and leaves the other's; a number outside the mode's levels
// writes nothing.
TEST_F(MainMenuControllerTest, ALevelButtonWritesOnlyItsModesLevelKey) {
    struct Case {
        bool race;
        int level;
        int career, multi;  // the keys afterwards; both start at 9
        size_t errors;
    };
    // 5 and 12 are accepted. 0 and 61 are refused in the career and 21 in the race, so there both
    // keys keep their 9.
    for (const Case& c : {Case{false, 5, 5, 9, 0}, Case{true, 12, 9, 12, 0}, Case{false, 0, 9, 9, 1},
                          Case{false, 61, 9, 9, 1}, Case{true, 21, 9, 9, 1}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.race ? " race" : " career"));
        // The store is shared by the cases, so both keys go back to 9 each time; a changed value
        // then comes from this case's button.
        Prefs::SetInt(keys::selected_level_is, 9);
        Prefs::SetInt(keys::selected_multi_level_is, 9);
        BuildMenu();
        const size_t errorsBefore = ErrorLines().size();
        c.race ? menu->onPlay_multi(c.level) : menu->onPlay(c.level);
        EXPECT_EQ(Prefs::GetInt(keys::selected_level_is), c.career);
        // This comes to one line in each case, so the count alone cannot tell a refused number
        // from a refused load; the key checks above do that.
        EXPECT_EQ(Prefs::GetInt(keys::selected_multi_level_is), c.multi);
        // Without a scene loader in this scene the load itself is refused with its own line.
        EXPECT_EQ(ErrorLines().size() - errorsBefore, c.errors == 0 ? 1u : c.errors);
    }
}

TEST_F(MainMenuControllerTest, RatingOpensTheStorePageAndClosesTheDialogThreeSecondsLater) {
    BuildMenu();
    GameObject* dialog = menu->Canvas->FindChild("RateUsDialogue");
    const size_t before = Clicks();
    menu->onRateUs();
    // Rating makes two clicks at once, and a third comes when the dialog closes, between 2.9 and
    // 3.1 seconds later.
    EXPECT_EQ(Clicks() - before, 2u);
    EXPECT_EQ(runtime().media().Count(engine::MediaLog::Kind::LinkOpened, kStorePage), 1u);
    RunSeconds(2.9);
    EXPECT_TRUE(dialog->activeSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(Clicks() - before, 3u);
}

TEST_F(MainMenuControllerTest, ALinkThatIsNotTheWebIsRefusedWithALine) {
    BuildMenu();
    // A file address stands for any link that is not a web page: it must not be opened, and the
    // refusal must leave an error line.
    menu->moreGamesLink = "file:///etc/passwd";
    menu->onMoreGames();
    EXPECT_EQ(runtime().media().Count(engine::MediaLog::Kind::LinkOpened, "file:///etc/passwd"), 0u);
    EXPECT_FALSE(ErrorLines().empty());
}

TEST_F(MainMenuControllerTest, TheExitDialogAsksAndYesQuits) {
    BuildMenu();
    GameObject* dialog = menu->Canvas->FindChild("ExitDialogue");
    const size_t before = Clicks();
    menu->onExit();
    EXPECT_TRUE(dialog->activeSelf());
    menu->onNo();
    EXPECT_FALSE(dialog->activeSelf());
    // Opening the dialog and answering no make one click between them. The check comes before
    // onYes so that a click from that button would not count.
    EXPECT_EQ(Clicks() - before, 1u);
    menu->onYes();
    EXPECT_TRUE(runtime().QuitRequested());
}

}  // namespace
