/*
 * Puts together the main menu scene: camera, backdrop, controller, a canvas with its panels and
 * overlays, and the level loader. The controller is the hub: widgets call it through a MenuRef
 * when clicked, and the build stores panels, labels and icons in its fields. Creation order
 * matters, because later children of the canvas are drawn over earlier ones and keyboard focus
 * starts from the earlier buttons. Overlays that a button opens directly are found by name when it
 * is pressed, so they can be created last.
 */
#include "scenes/menu/MainMenuScene.h"

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Navigable.h"
#include "game/gameplay/LevelLoader.h"
#include "game/menu/MenuBackKey.h"
#include "game/menu/MenuSteps.h"
#include "game/menu/MultiplayerModeButton.h"
#include "game/menu/map_selection_script.h"
#include "game/menu/multiplyer_mode_childs_off.h"
#include "game/props/play_fx.h"
#include "scenes/gameplay/GameplayScene.h"
#include "scenes/menu/DailyRewardPanel.h"
#include "scenes/menu/LevelPanels.h"
#include "scenes/menu/MenuBackdrop.h"
#include "scenes/menu/MenuWidgets.h"
#include "scenes/menu/ProfilePanel.h"

namespace scenes::menu {

using engine::GameObject;
using ui::kCentre;

namespace {

constexpr int kMapsPerPage = 3;
constexpr const char* kStorePage = "https://store.skyramp.example/apps/skyramp";
constexpr const char* kMakersPage = "https://store.skyramp.example/makers/skyramp-games";
constexpr int kPlayFontSize = 64;
// The same colour as the level buttons of the race panel in LevelPanels.cpp, so a change here
// needs one there too to keep them alike.
constexpr engine::Color kRaceColour{0.28f, 0.62f, 0.95f, 1};

using Handler = void (MainMenuController::*)();

// Turns a controller method without arguments into a click action. OnMenu tests the reference at
// press time, so a click after the controller is gone does nothing.
std::function<void()> Call(const MenuRef& menu, Handler handler) {
    return OnMenu(menu, [handler](MainMenuController& m) { (m.*handler)(); });
}

// Shows an overlay of the canvas by name: the overlays are built after the buttons that open them, so
// they are drawn over everything else.
std::function<void()> ShowOverlay(GameObject* canvas, std::string name) {
    engine::Ref<GameObject> parent = canvas;
    // The call to ::menu needs its leading colons: inside scenes::menu, a plain menu would name
    // this namespace instead of the global one.
    return [parent, name = std::move(name)] {
        ::menu::PlayButtonClick();
        // Looked up at each press because the overlay does not exist yet when its button is built.
        // If the canvas is gone or has no child of that name, the press opens nothing, so an
        // overlay's name has to change together with the ShowOverlay calls that use it.
        if (GameObject* overlay = parent ? parent->FindChild(name) : nullptr)
            overlay->SetActive(true);
    };
}

// The player's badge (icon and name, opens the profile) and the coin purse, in the banner's strip.
void BuildHeader(GameObject* canvas, MainMenuController& controller) {
    GameObject* badge = ui::ButtonWidget("PlayerBadge", canvas, {ui::kTopLeft, {16, -12}, {300, 76}}, {},
                                         ShowOverlay(canvas, "profileselection"), ui::kPanelColour);
    // A portrait screen's banner spans nearly its whole width, so the header goes below the strip there.
    ui::InPortrait(badge, {ui::kTopLeft, {16, -ui::kBannerStripHeight - 8}, {300, 82}});
    // The controller keeps lists of icon, name and coin widgets, so the header appends its own to
    // each instead of assigning a single field.
    controller.PlayerImage.emplace_back(
        ui::Icon("PlayerImage", badge, {{0, 0.5f}, {10, 0}, {58, 58}}, {}, {1, 0.82f, 0.3f, 1}));
    engine::Text* name = ui::Label("PlayerName", badge, {{0, 0.5f}, {84, 0}, {210, 50}}, {}, 24);
    name->alignment = engine::TextAlignment::Left;
    controller.PlayerName.emplace_back(name);

    GameObject* purse = ui::Widget("Purse", canvas, {ui::kTopRight, {-16, -12}, {260, 76}});
    ui::InPortrait(purse, {ui::kTopRight, {-16, -ui::kBannerStripHeight - 8}, {260, 82}});
    ui::Backdrop(*purse, ui::kPanelColour, false, ui::kPanelSprite);
    ui::Icon("CoinIcon", purse, {{0, 0.5f}, {12, 0}, {52, 52}}, "coin");
    // Anchored at the right edge and right-aligned, so the last digit stays put as the balance
    // grows and longer numbers extend towards the coin.
    engine::Text* coins = ui::Label("GamePointsText", purse, {{1, 0.5f}, {-16, 0}, {180, 50}}, "0", 34);
    coins->alignment = engine::TextAlignment::Right;
    coins->bold = true;
    coins->color = {1, 0.9f, 0.45f, 1};
    controller.GamePointsText.emplace_back(coins);
}

GameObject* BuildHome(GameObject* canvas, const MenuRef& menu) {
    GameObject* home = ui::BelowBannerStrip("CanvasBackground", canvas);
    engine::Text* title = ui::Label("Title", home, {kCentre, {0, 170}, {900, 140}}, "SKYRAMP", 120);
    ui::InPortrait(title->gameObject(), {kCentre, {0, 300}, {680, 140}});
    title->bold = true;
    title->color = ui::kTitleColour;
    // On a shaded strip, so it reads over any map's sky and paving.
    ui::InPortrait(
        ui::Icon("TaglineShade", home, {kCentre, {0, 85}, {480, 48}}, ui::kPanelSprite, ui::kShadeColour)
            ->gameObject(),
        {kCentre, {0, 215}, {480, 48}});
    engine::Text* tagline =
        ui::Label("Tagline", home, {kCentre, {0, 85}, {900, 40}}, "JUMP  -  FLY  -  LAND", 30);
    ui::InPortrait(tagline->gameObject(), {kCentre, {0, 215}, {680, 40}});
    tagline->color = kCaptionColour;
    GameObject* play = ui::ButtonWidget("PlayButton", home, {kCentre, {0, -40}, {360, 120}}, "PLAY",
                                        Call(menu, &MainMenuController::open_mode_selection_panel));
    // The menu's one big action: its word fills the button as a title would.
    play->Child(0)->GetComponent<engine::Text>()->fontSize = kPlayFontSize;
    struct Entry {
        const char* name;
        const char* label;
        std::function<void()> onClick;
    };
    // The position in this array decides the place on screen, and the loop below counts to five by
    // hand, so an added entry needs the loop and both layouts adjusted.
    const Entry row[] = {
        {"ProfileButton", "PROFILE", ShowOverlay(canvas, "profileselection")},
        {"DailyRewardButton", "DAILY", Call(menu, &MainMenuController::open_reward_panel)},
        {"RateButton", "RATE US", ShowOverlay(canvas, "RateUsDialogue")},
        {"MoreGamesButton", "MORE GAMES", Call(menu, &MainMenuController::onMoreGames)},
        {"ExitButton", "EXIT", Call(menu, &MainMenuController::OnExitButton)},
    };
    // One row in landscape; in portrait three over two.
    for (int i = 0; i < 5; ++i) {
        const Entry& entry = row[i];
        GameObject* button = ui::ButtonWidget(entry.name, home,
                                              {ui::kBottom, {static_cast<float>(i - 2) * 220, 40}, {200, 80}},
                                              entry.label, entry.onClick, ui::kQuietButtonColour);
        const bool upper = i < 3;
        // The upper columns are -1, 0 and 1, which at 225 apart gives x -225, 0 and 225. The two
        // lower ones are -0.5 and 0.5, so EXIT (i = 4) sits at x 112.5, centred under a gap of the
        // row above.
        const float column = upper ? static_cast<float>(i - 1) : static_cast<float>(i - 3) - 0.5f;
        ui::InPortrait(button, {ui::kBottom, {column * 225, upper ? 140.0f : 40.0f}, {210, 86}});
    }
    return home;
}

GameObject* BuildModeSelection(GameObject* canvas, const MenuRef& menu) {
    GameObject* panel = MenuPanel("ModeSelection", canvas, "CHOOSE A MODE", false);
    // Capturing menu by reference is enough, as this helper runs only during the build; OnMenu
    // takes its own copy of the reference for the click. Mode 0 is the career and 1 the race.
    auto mode = [&menu](int i) { return OnMenu(menu, [i](MainMenuController& m) { m.mode_selection(i); }); };
    GameObject* career =
        ui::ButtonWidget("CareerButton", panel, {kCentre, {-220, 0}, {380, 300}}, "CAREER", mode(0));
    career->Child(0)->GetComponent<engine::Text>()->fontSize = 48;
    ui::InPortrait(career, {kCentre, {0, 170}, {380, 300}});
    ui::Label("About", career, {ui::kBottom, {0, 30}, {340, 40}}, "60 STUNT LEVELS", 24);
    GameObject* race =
        ui::ButtonWidget("RaceButton", panel, {kCentre, {220, 0}, {380, 300}}, "RACE", mode(1), kRaceColour);
    race->Child(0)->GetComponent<engine::Text>()->fontSize = 48;
    ui::InPortrait(race, {kCentre, {0, -170}, {380, 300}});
    ui::Label("About", race, {ui::kBottom, {0, 30}, {340, 40}}, "20 RACES", 24);
    // Created after the label and the caption so that it is drawn over both. Nothing here tests
    // the player's progress; the cover is handed to MultiplayerModeButton below.
    GameObject* cover = ui::FullScreen("BlackPanel", race);
    ui::Backdrop(*cover, kLockedColour, false, ui::kPanelSprite);
    // Above and below the name, so RACE and its caption still read through the cover.
    ui::Icon("LockIcon", cover, {ui::kTop, {0, -24}, {80, 80}}, "lock", {0.85f, 0.88f, 0.95f, 1});
    ui::Label("Hint", cover, {ui::kBottom, {0, 76}, {360, 36}}, "OPENS AT LEVEL 11", 26);
    race->AddComponent<MultiplayerModeButton>()->blackPanel = cover;
    BackButton(panel, Call(menu, &MainMenuController::back_of_mode_selection));
    return panel;
}

std::string MapName(const engine::Material& sky) {
    // Keeps what follows the first underscore: a sky named Sky_desert gives DESERT. Without an
    // underscore, find returns npos, and npos + 1 wraps to 0, so the whole name is kept.
    std::string name = sky.name.substr(sky.name.find('_') + 1);
    // std::toupper is defined only for EOF and values an unsigned char can hold, hence the cast
    // for chars that may be negative.
    for (char& letter : name)
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return name;
}

// Builds a page for every three skies and a button for each sky, tinted with its colour. The index
// into skies is what map_selection receives, so the order of that list defines the map numbers;
// the label shows the index plus one.
GameObject* BuildMapSelection(GameObject* canvas, const MenuRef& menu,
                              const std::vector<std::shared_ptr<engine::Material>>& skies) {
    GameObject* panel = MenuPanel("MapSelection", canvas, "CHOOSE A MAP", false);
    auto* pages = panel->AddComponent<map_selection_script>();
    engine::Ref<map_selection_script> paging = pages;
    for (size_t map = 0; map < skies.size(); ++map) {
        // Map 0 opens the first page, so halfs.back() below has an entry to return, and it stays
        // the current page until the next multiple of three. Seven maps would give pages of 3, 3
        // and 1.
        if (map % kMapsPerPage == 0) {
            pages->halfs.emplace_back(ui::Widget("Page_" + std::to_string(map / kMapsPerPage), panel,
                                                 {kCentre, {0, -10}, {1080, 360}}));
            ui::InPortrait(pages->halfs.back().Get(), {kCentre, {0, -46}, {460, 580}});
        }
        const int i = static_cast<int>(map);
        // The remainder 0, 1 or 2 becomes x -340, 0 or 340. The portrait place reuses x: -x / 340
        // * 200 turns the same three into y 200, 0 and -200.
        const float x = (static_cast<float>(map % kMapsPerPage) - 1) * 340;
        GameObject* button = ui::ButtonWidget(
            "Map_" + std::to_string(map), pages->halfs.back().Get(), {kCentre, {x, 0}, {310, 300}}, {},
            OnMenu(menu, [i](MainMenuController& m) { m.map_selection(i); }), skies[map]->color);
        // A column in portrait, first map on top.
        ui::InPortrait(button, {kCentre, {0, -x / 340 * 200}, {460, 180}});
        ui::Label("Name", button, {ui::kBottom, {0, 20}, {290, 50}}, MapName(*skies[map]), 32)->bold = true;
        ui::Label("Number", button, {ui::kTop, {0, -20}, {290, 40}}, "MAP " + std::to_string(map + 1), 24);
    }
    // The page buttons after the maps, so the keyboard's focus starts on the first map.
    ui::ButtonWidget(
        "PreviousButton", panel, {{0, 0.5f}, {24, -10}, {90, 130}}, "<",
        [paging] {
            if (paging)
                paging->previous_half();
        },
        ui::kQuietButtonColour);
    ui::ButtonWidget(
        "NextButton", panel, {{1, 0.5f}, {-24, -10}, {90, 130}}, ">",
        [paging] {
            if (paging)
                paging->next_half();
        },
        ui::kQuietButtonColour);
    GameObject* hint = ui::Label("CareerHint", panel, {ui::kBottom, {0, 50}, {700, 40}},
                                 "EVERY MAP HOLDS ALL 60 STUNT LEVELS", 24)
                           ->gameObject();
    // Above the back button in portrait.
    ui::InPortrait(hint, {ui::kBottom, {0, 150}, {680, 40}});
    hint->AddComponent<multiplyer_mode_childs_off>();
    pages->shownOnOpen.emplace_back(hint);
    BackButton(panel, Call(menu, &MainMenuController::back_of_map_selection));
    return panel;
}

void BuildExitDialogue(GameObject* canvas, const MenuRef& menu) {
    // Overlay returns the inner box and not the named shade, so the buttons go into the box and
    // the shade is reached below through Parent(). The Navigable that gets the first focus is the
    // one Overlay put on that shade.
    GameObject* box = Overlay("ExitDialogue", canvas, "LEAVE THE GAME?", {640, 360});
    ui::ButtonWidget("YesButton", box, {ui::kBottom, {-140, 36}, {240, 80}}, "YES",
                     Call(menu, &MainMenuController::onYes), ui::kQuietButtonColour);
    GameObject* no = ui::ButtonWidget("NoButton", box, {ui::kBottom, {140, 36}, {240, 80}}, "NO",
                                      Call(menu, &MainMenuController::onNo));
    // The back key opens this question: a second press and Enter must not quit.
    box->Parent()->GetComponent<engine::Navigable>()->firstFocus = {no};
}

void BuildRateUsDialogue(GameObject* canvas, const MenuRef& menu) {
    GameObject* box = Overlay("RateUsDialogue", canvas, "ENJOYING SKYRAMP?", {680, 380});
    ui::Label("Message", box, {kCentre, {0, 10}, {600, 60}}, "A RATING HELPS US BUILD MORE RAMPS", 26);
    ui::ButtonWidget("RateNowButton", box, {ui::kBottom, {-150, 36}, {260, 80}}, "RATE NOW",
                     Call(menu, &MainMenuController::onRateUs));
    ui::ButtonWidget("LaterButton", box, {ui::kBottom, {150, 36}, {260, 80}}, "LATER",
                     Call(menu, &MainMenuController::Later), ui::kQuietButtonColour);
}

// The main camera, which looks at the backdrop; its object plays every button's click.
GameObject* BuildMainCamera() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<engine::Camera>();
    camera->AddComponent<engine::AudioSource>();
    camera->AddComponent<play_fx>()->button_sound =
        std::make_shared<engine::AudioClip>(engine::AudioClip{"click", 0.1});
    return camera;
}

void BuildLoader() {
    auto* loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    const ui::LoadingScreen loading = ui::BuildLoadingScreen();
    loader->loadingScreen = loading.screen;
    loader->fillerImage = loading.bar;
    loader->ProgressText = loading.title;
}

}  // namespace

void BuildMainMenuScene(engine::SceneBuild& /*build*/) {
    GameObject* camera = BuildMainCamera();
    GameObject* controllerObject = GameObject::Create("MainMenuController");
    auto* controller = controllerObject->AddComponent<MainMenuController>();
    // Needs both objects to exist: it adds the orbiting to the camera and sets the controller's
    // mapShown callback, which rebuilds the plaza for a chosen map.
    BuildMenuBackdrop(camera, *controller);
    controllerObject->AddComponent<MenuBackKey>();
    const MenuRef menu = controller;
    // Filled before the panels, since BuildMapSelection below makes its buttons from this list.
    controller->skyboxes = gameplay_scene::MapSkies();
    // The profile handler takes its list from the same function, so an icon's index means the same
    // picture in both.
    controller->playerIcons = PlayerIconSprites();
    controller->storePageLink = kStorePage;
    controller->moreGamesLink = kMakersPage;

    // The home page, panels, header, profile and dialogs all hang from this canvas, created in the
    // order in which they are to be drawn.
    GameObject* canvas = ui::Canvas("Canvas", 0);
    // The whole menu answers the arrows, Enter and a gamepad; its dialogs sit above it.
    canvas->AddComponent<engine::Navigable>();
    controller->Canvas = canvas;
    ui::BannerStrip(canvas);
    controller->CanvasBackground = BuildHome(canvas, menu);
    controller->ModeSelection = BuildModeSelection(canvas, menu);
    controller->MapSelection = BuildMapSelection(canvas, menu, controller->skyboxes);
    controller->LevelSelectionPanel = BuildCareerLevelPanel(canvas, menu);
    controller->LevelSelectionPanel_multiplayer = BuildRaceLevelPanel(canvas, menu);
    // A new player meets the profile first, then the daily reward; the menu hides both for a returning one.
    controller->daily_reward_panel = BuildDailyRewardPanel(canvas, menu);
    // After the panels, so the keyboard's focus starts on a panel's first button, not on the header.
    BuildHeader(canvas, *controller);
    controller->profileselection = BuildProfilePanel(canvas, menu);
    BuildExitDialogue(canvas, menu);
    BuildRateUsDialogue(canvas, menu);
    BuildLoader();
}

}  // namespace scenes::menu
