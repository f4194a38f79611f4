#include "scenes/gameplay/InSceneMenu.h"

#include <functional>
#include <string>

#include "engine/objects/ClassWide.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Navigable.h"
#include "game/core/SceneTable.h"
#include "game/gameplay/BackKey.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelLoader.h"
#include "game/menu/MainMenuScript.h"
#include "scenes/gameplay/Interface.h"
#include "scenes/gameplay/SelectionArea.h"
#include "scenes/gameplay/UiKit.h"

namespace scenes::gameplay_scene {

using engine::GameObject;
using ui::kBottom;
using ui::kCentre;

namespace {

constexpr const char* kStorePage = "https://store.skyramp.example/apps/skyramp";
constexpr const char* kMakersPage = "https://store.skyramp.example/makers/skyramp-games";

// Carries the request from one scene to the next. It lives outside both, as anything kept in the
// old scene would be gone when the new one is built.
engine::ClassWide<bool> openOnNextLoad{false};

using MenuRef = engine::Ref<MainMenuScript>;

// Wraps a menu method as a button action. The reference is looked up at the press and not when the
// button is made, so a press after the script is gone does nothing.
std::function<void()> Call(const MenuRef& menu, void (MainMenuScript::*operation)()) {
    return [menu, operation] {
        if (MainMenuScript* live = menu.Get())
            (live->*operation)();
    };
}

// Laid out round the middle, so a tall screen keeps the page together. Opaque: the level's HUD under
// it still holds the values of the run before the reload.
void BuildPage(GameObject* page, const MenuRef& menu) {
    ui::Backdrop(*page, {0.05f, 0.08f, 0.16f, 1});
    engine::Text* title = ui::Label("Title", page, {kCentre, {0, 225}, {900, 110}}, "SKYRAMP", 96);
    ui::InPortrait(title->gameObject(), {kCentre, {0, 225}, {680, 110}});
    title->bold = true;
    title->color = ui::kTitleColour;
    ui::InPortrait(
        ui::Label("Subtitle", page, {kCentre, {0, 150}, {900, 50}}, "STUNT DRIVING", 34)->gameObject(),
        {kCentre, {0, 150}, {680, 50}});

    GameObject* coins = ui::Widget("Coins", page, {kCentre, {0, 85}, {230, 60}});
    ui::Backdrop(*coins, ui::kShadeColour, false, ui::kPanelSprite);
    ui::Icon("CoinIcon", coins, {{0, 0.5f}, {8, 0}, {46, 46}}, "coin");
    ui::Label("CoinText", coins, {{1, 0.5f}, {-12, 0}, {160, 56}}, "0", 36)->alignment =
        engine::TextAlignment::Right;

    // PLAY first, so the keyboard's focus starts on it.
    ui::ButtonWidget("PlayButton", page, {kCentre, {0, -20}, {360, 100}}, "PLAY",
                     Call(menu, &MainMenuScript::onPlay));
    ui::ButtonWidget("RateUsButton", page, {kCentre, {-250, -150}, {220, 70}}, "RATE US",
                     Call(menu, &MainMenuScript::onRateUs), ui::kQuietButtonColour);
    ui::ButtonWidget("MoreGamesButton", page, {kCentre, {0, -150}, {240, 70}}, "MORE GAMES",
                     Call(menu, &MainMenuScript::onMoreGames), ui::kQuietButtonColour);
    ui::ButtonWidget("ExitButton", page, {kCentre, {250, -150}, {220, 70}}, "EXIT",
                     Call(menu, &MainMenuScript::OnExitButton), ui::kQuietButtonColour);
    page->AddComponent<engine::Navigable>();
}

// Its own canvas above play: the back key opens the exit dialog also in the moments after PLAY.
GameObject* BuildDialogs(const MenuRef& menu) {
    GameObject* canvas = ui::Canvas("MainMenuCanvas", 10);
    GameObject* exit = ui::Dialog("ExitDialogue", canvas, "LEAVE THE GAME?", {640, 360});
    ui::ButtonWidget("YesButton", exit, {kBottom, {-140, 36}, {240, 80}}, "YES",
                     Call(menu, &MainMenuScript::onYes), ui::kQuietButtonColour);
    GameObject* no = ui::ButtonWidget("NoButton", exit, {kBottom, {140, 36}, {240, 80}}, "NO",
                                      Call(menu, &MainMenuScript::onNo));
    GameObject* rate = ui::Dialog("RateUsDialogue", canvas, "ENJOYING SKYRAMP?", {680, 380});
    ui::Label("Message", rate, {kCentre, {0, 10}, {600, 60}}, "A RATING HELPS US BUILD MORE RAMPS", 26);
    ui::ButtonWidget("RateNowButton", rate, {kBottom, {-150, 36}, {260, 80}}, "RATE NOW",
                     Call(menu, &MainMenuScript::RateNow));
    ui::ButtonWidget("LaterButton", rate, {kBottom, {150, 36}, {260, 80}}, "LATER",
                     Call(menu, &MainMenuScript::Later), ui::kQuietButtonColour);
    for (GameObject* dialog : {exit, rate})
        dialog->AddComponent<engine::Navigable>();
    // The back key opens the question: a second press and Enter must not quit.
    exit->GetComponent<engine::Navigable>()->firstFocus = {no};
    return canvas;
}

// Looks over the vehicle areas from behind the character; below the level's cameras, so theirs wins
// as soon as PLAY shows them.
void BuildMenuCamera(GameObject* menuObject) {
    GameObject* camera = GameObject::Create("MenuCamera", menuObject);
    camera->AddComponent<engine::Camera>()->depth = -1;
    // The position is set before LookAt, which turns the camera from where it stands at that
    // moment.
    camera->transform().SetPosition(CharacterStart() + engine::Vector3{22, 9, -16});
    camera->transform().LookAt(VehicleAreaCentre(3));
}

// Until PLAY the level waits on foot behind the menu: its on-foot interface and character are away.
void HideLevelStart(const GameManager& manager) {
    // Goes through the addresses of the manager's own fields and skips empty ones, so a field not
    // yet wired would leave its object showing without any error.
    for (const auto* object : {&manager.GeneralUI, &manager.ThirdPersonControls, &manager.ThirdPersonCamera,
                               &manager.ThirdPersonCharacter}) {
        if (*object)
            (*object)->SetActive(false);
    }
}

}  // namespace

void ReloadIntoInSceneMenu(GameManager& manager) {
    // The flag marks a load already asked for, so a second press before the scene changes has no
    // effect.
    if (manager.flag)
        return;
    manager.flag = true;
    // Set ahead of the load, because the new scene reads it while it is being built.
    openOnNextLoad = true;
    if (!LevelLoader::LoadThroughInstance(std::string(core::GamePlayScene))) {
        // If the load did not start, both flags are taken back. Otherwise a later, unrelated load
        // would open the menu, and this function would return early from then on.
        openOnNextLoad = false;
        manager.flag = false;
    }
}

InSceneMenuParts BuildInSceneMenu(const Interface& ui, GameManager& manager, GameObject* statsHolder) {
    const bool show = openOnNextLoad;
    openOnNextLoad = false;

    InSceneMenuParts parts;
    parts.menuObject = GameObject::Create("MainMenu");
    parts.menuObject->SetActive(show);
    auto* menu = parts.menuObject->AddComponent<MainMenuScript>();
    const MenuRef menuRef = menu;
    // Below the banner's strip, which shows over the menu as over play.
    parts.page = ui::BelowBannerStrip("MainMenuUI", ui.canvas);
    parts.page->SetActive(show);
    BuildPage(parts.page, menuRef);
    parts.dialogs = BuildDialogs(menuRef);
    BuildMenuCamera(parts.menuObject);

    menu->Canvas = parts.dialogs;
    menu->loadingScreen = ui.loadingScreen;
    menu->loadFillerImage = ui.loadingBar;
    menu->MainMenuObject = parts.menuObject;
    menu->StatsHolderObject = statsHolder;
    menu->GameManagerObject = manager.gameObject();
    menu->GamePointsText =
        parts.page->FindChild("Coins")->FindChild("CoinText")->GetComponent<engine::Text>();
    menu->storePageLink = kStorePage;
    menu->moreGamesLink = kMakersPage;
    if (auto* back = manager.GetComponent<BackKey>())
        back->yieldsTo = parts.menuObject;
    if (show)
        HideLevelStart(manager);
    return parts;
}

}  // namespace scenes::gameplay_scene
