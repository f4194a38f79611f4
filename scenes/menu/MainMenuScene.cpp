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
#include "scenes/menu/MenuWidgets.h"
#include "scenes/menu/ProfilePanel.h"

namespace scenes::menu {

using engine::GameObject;
using ui::kCentre;

namespace {

constexpr int kMapsPerPage = 3;
constexpr const char* kStorePage = "https://store.skyramp.example/apps/skyramp";
constexpr const char* kMakersPage = "https://store.skyramp.example/makers/skyramp-games";
constexpr engine::Color kSkyTop{0.11f, 0.2f, 0.42f, 1};
constexpr engine::Color kRaceColour{0.28f, 0.62f, 0.95f, 1};

using Handler = void (MainMenuController::*)();

std::function<void()> Call(const MenuRef& menu, Handler handler) {
    return OnMenu(menu, [handler](MainMenuController& m) { (m.*handler)(); });
}

// Shows an overlay of the canvas by name: the overlays are built after the buttons that open them, so
// they are drawn over everything else.
std::function<void()> ShowOverlay(GameObject* canvas, std::string name) {
    engine::Ref<GameObject> parent = canvas;
    return [parent, name = std::move(name)] {
        ::menu::PlayButtonClick();
        if (GameObject* overlay = parent ? parent->FindChild(name) : nullptr)
            overlay->SetActive(true);
    };
}

void BuildBackground(GameObject* canvas) {
    ui::Backdrop(*ui::FullScreen("Background", canvas), kSkyTop);
    // The lower part of any screen, portrait or landscape, is lit by the horizon.
    auto* glow = ui::Icon("Glow", canvas, {}, {}, {0.25f, 0.42f, 0.72f, 0.6f})
                     ->gameObject()
                     ->GetComponent<engine::RectTransform>();
    glow->Stretch();
    glow->anchorMax = {1, 0.7f};
    // A ramp's silhouette rising to the right, in steps of the widgets' own shapes.
    for (int step = 0; step < 8; ++step) {
        const float height = 40.0f + 34.0f * static_cast<float>(step);
        ui::Icon("Ramp", canvas,
                 {ui::kBottomRight, {-40.0f - 60.0f * static_cast<float>(7 - step), 60}, {62, height}}, {},
                 {0.08f, 0.13f, 0.26f, 0.9f});
    }
    ui::Icon("Ground", canvas, {ui::kBottom, {0, 0}, {1280, 60}}, {}, {0.1f, 0.3f, 0.16f, 1});
}

// The player's badge (icon and name, opens the profile) and the coin purse, in the banner's strip.
void BuildHeader(GameObject* canvas, MainMenuController& controller) {
    GameObject* badge = ui::ButtonWidget("PlayerBadge", canvas, {ui::kTopLeft, {16, -12}, {300, 76}}, {},
                                         ShowOverlay(canvas, "profileselection"), ui::kPanelColour);
    controller.PlayerImage.emplace_back(
        ui::Icon("PlayerImage", badge, {{0, 0.5f}, {10, 0}, {58, 58}}, {}, {1, 0.82f, 0.3f, 1}));
    engine::Text* name = ui::Label("PlayerName", badge, {{0, 0.5f}, {84, 0}, {210, 50}}, {}, 24);
    name->alignment = engine::TextAlignment::Left;
    controller.PlayerName.emplace_back(name);

    GameObject* purse = ui::Widget("Purse", canvas, {ui::kTopRight, {-16, -12}, {260, 76}});
    ui::Backdrop(*purse, ui::kPanelColour, false, ui::kPanelSprite);
    ui::Icon("CoinIcon", purse, {{0, 0.5f}, {12, 0}, {52, 52}}, "coin");
    engine::Text* coins = ui::Label("GamePointsText", purse, {{1, 0.5f}, {-16, 0}, {180, 50}}, "0", 34);
    coins->alignment = engine::TextAlignment::Right;
    coins->bold = true;
    coins->color = {1, 0.9f, 0.45f, 1};
    controller.GamePointsText.emplace_back(coins);
}

GameObject* BuildHome(GameObject* canvas, const MenuRef& menu) {
    GameObject* home = ui::BelowBannerStrip("CanvasBackground", canvas);
    engine::Text* title = ui::Label("Title", home, {kCentre, {0, 170}, {900, 140}}, "SKYRAMP", 120);
    title->bold = true;
    title->color = ui::kTitleColour;
    ui::Label("Tagline", home, {kCentre, {0, 85}, {900, 40}}, "JUMP  -  FLY  -  LAND", 30)->color =
        kCaptionColour;
    ui::ButtonWidget("PlayButton", home, {kCentre, {0, -40}, {360, 120}}, "PLAY",
                     Call(menu, &MainMenuController::open_mode_selection_panel));
    struct Entry {
        const char* name;
        const char* label;
        std::function<void()> onClick;
    };
    const Entry row[] = {
        {"ProfileButton", "PROFILE", ShowOverlay(canvas, "profileselection")},
        {"DailyRewardButton", "DAILY", Call(menu, &MainMenuController::open_reward_panel)},
        {"RateButton", "RATE US", ShowOverlay(canvas, "RateUsDialogue")},
        {"MoreGamesButton", "MORE GAMES", Call(menu, &MainMenuController::onMoreGames)},
        {"ExitButton", "EXIT", Call(menu, &MainMenuController::OnExitButton)},
    };
    float x = -2 * 220;
    for (const Entry& entry : row) {
        ui::ButtonWidget(entry.name, home, {ui::kBottom, {x, 40}, {200, 80}}, entry.label, entry.onClick,
                         ui::kQuietButtonColour);
        x += 220;
    }
    return home;
}

GameObject* BuildModeSelection(GameObject* canvas, const MenuRef& menu) {
    GameObject* panel = MenuPanel("ModeSelection", canvas, "CHOOSE A MODE", false);
    auto mode = [&menu](int i) { return OnMenu(menu, [i](MainMenuController& m) { m.mode_selection(i); }); };
    GameObject* career =
        ui::ButtonWidget("CareerButton", panel, {kCentre, {-220, 0}, {380, 300}}, "CAREER", mode(0));
    career->Child(0)->GetComponent<engine::Text>()->fontSize = 48;
    ui::Label("About", career, {ui::kBottom, {0, 30}, {340, 40}}, "60 STUNT LEVELS", 24);
    GameObject* race =
        ui::ButtonWidget("RaceButton", panel, {kCentre, {220, 0}, {380, 300}}, "RACE", mode(1), kRaceColour);
    race->Child(0)->GetComponent<engine::Text>()->fontSize = 48;
    ui::Label("About", race, {ui::kBottom, {0, 30}, {340, 40}}, "20 RACES", 24);
    GameObject* cover = ui::FullScreen("BlackPanel", race);
    ui::Backdrop(*cover, kLockedColour, false, ui::kPanelSprite);
    ui::Icon("LockIcon", cover, {kCentre, {0, 20}, {80, 80}}, "lock", {0.85f, 0.88f, 0.95f, 1});
    ui::Label("Hint", cover, {ui::kBottom, {0, 30}, {360, 40}}, "OPENS AT LEVEL 11", 26);
    race->AddComponent<MultiplayerModeButton>()->blackPanel = cover;
    BackButton(panel, Call(menu, &MainMenuController::back_of_mode_selection));
    return panel;
}

std::string MapName(const engine::Material& sky) {
    std::string name = sky.name.substr(sky.name.find('_') + 1);
    for (char& letter : name)
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return name;
}

GameObject* BuildMapSelection(GameObject* canvas, const MenuRef& menu,
                              const std::vector<std::shared_ptr<engine::Material>>& skies) {
    GameObject* panel = MenuPanel("MapSelection", canvas, "CHOOSE A MAP", false);
    auto* pages = panel->AddComponent<map_selection_script>();
    engine::Ref<map_selection_script> paging = pages;
    for (size_t map = 0; map < skies.size(); ++map) {
        if (map % kMapsPerPage == 0)
            pages->halfs.emplace_back(ui::Widget("Page_" + std::to_string(map / kMapsPerPage), panel,
                                                 {kCentre, {0, -10}, {1080, 360}}));
        const int i = static_cast<int>(map);
        const float x = (static_cast<float>(map % kMapsPerPage) - 1) * 340;
        GameObject* button = ui::ButtonWidget(
            "Map_" + std::to_string(map), pages->halfs.back().Get(), {kCentre, {x, 0}, {310, 300}}, {},
            OnMenu(menu, [i](MainMenuController& m) { m.map_selection(i); }), skies[map]->color);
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
    hint->AddComponent<multiplyer_mode_childs_off>();
    pages->shownOnOpen.emplace_back(hint);
    BackButton(panel, Call(menu, &MainMenuController::back_of_map_selection));
    return panel;
}

void BuildExitDialogue(GameObject* canvas, const MenuRef& menu) {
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

// The main camera's object plays every button's click.
void BuildClickSound() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<engine::Camera>();
    camera->AddComponent<engine::AudioSource>();
    camera->AddComponent<play_fx>()->button_sound =
        std::make_shared<engine::AudioClip>(engine::AudioClip{"click", 0.1});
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
    BuildClickSound();
    GameObject* controllerObject = GameObject::Create("MainMenuController");
    auto* controller = controllerObject->AddComponent<MainMenuController>();
    controllerObject->AddComponent<MenuBackKey>();
    const MenuRef menu = controller;
    controller->skyboxes = gameplay_scene::MapSkies();
    controller->playerIcons = PlayerIconSprites();
    controller->storePageLink = kStorePage;
    controller->moreGamesLink = kMakersPage;

    GameObject* canvas = ui::Canvas("Canvas", 0);
    // The whole menu answers the arrows, Enter and a gamepad; its dialogs sit above it.
    canvas->AddComponent<engine::Navigable>();
    controller->Canvas = canvas;
    BuildBackground(canvas);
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
