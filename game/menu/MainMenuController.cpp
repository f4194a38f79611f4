/*
 * Runs the main menu from its first frame to the request for the gameplay scene. Start settles the
 * first-run state, then fills the header and puts up the saved map's sky; after that the button
 * handlers do the work. Choices pass from step to step through the saved preferences: the mode is
 * stored first, map_selection reads it back to pick the career or race page, and StartLevel stores
 * the level under that page's key before it asks for the load.
 */
#include "game/menu/MainMenuController.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "game/ads/AdsManager.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "game/core/Progress.h"
#include "game/core/ProgressionEvents.h"
#include "game/core/SceneTable.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelLoader.h"
#include "game/gameplay/SceneSteps.h"
#include "game/menu/MenuSteps.h"

using engine::Prefs;
using gameplay::SetShown;
namespace keys = core::keys;

namespace {

constexpr double kRateDialogSeconds = 3;
// The badge of a player who has not given a name yet.
constexpr const char* kUnnamedPlayer = "PLAYER";

}  // namespace

// RateNow passes "Later" to Invoke as a string, so the name there and the one in this table must
// stay the same.
const engine::CallTable& MainMenuController::Calls() const {
    static const engine::CallTable table{{"Later", &MainMenuController::Later}};
    return table;
}

// The first-run values are written before show_coin and ShowSky read the preferences, so both see
// what the first run stored.
void MainMenuController::Start() {
    engine::Time::SetTimeScale(1.0);
    if (Prefs::GetInt(keys::EconomyIntialized) == 1) {
        SetShown(daily_reward_panel, false);
        SetShown(CanvasBackground, true);
        SetShown(profileselection, false);
    } else {
        // EconomyInitializer writes only on 0, so a value other than 1 is put back to 0; a stored
        // 2 would otherwise skip the set-up.
        Prefs::SetInt(keys::EconomyIntialized, 0);
    }
    EconomyInitializer();
    show_coin();
    ShowSky(Prefs::GetInt(keys::map_is));
    if (AdsManager* ads = gameplay::Ads())
        ads->ShowBanner();
    // A one-time request: the flag is cleared as it is used, so a later visit does not skip home
    // unless it is set again.
    if (GameManager::enable_mode_selection) {
        GameManager::enable_mode_selection = false;
        SetShown(CanvasBackground, false);
        SetShown(ModeSelection, true);
    }
    core::SendProgression("Main Menu");
    // A Next or Restart earlier in the run must not skip the on-foot start of the level chosen here.
    GameManager::from_next = false;
}

void MainMenuController::EconomyInitializer() {
    if (Prefs::GetInt(keys::EconomyIntialized) != 0)
        return;
    core::WriteFirstRunValues();
}

void MainMenuController::show_coin() {
    gameCurrency = Prefs::GetInt(keys::GameEconomy);
    for (const auto& text : GamePointsText) {
        if (text)
            text->text = std::to_string(gameCurrency);
    }
    const std::string saved = Prefs::GetString(keys::PlayerName);
    const std::string name = saved.empty() ? kUnnamedPlayer : menu::DisplayName(saved, ShownNameLength);
    for (const auto& text : PlayerName) {
        if (text)
            text->text = name;
    }
    // SavedPlayerIcon falls back to icon 0, which needs at least one entry; without this return
    // the index below would run past an empty list.
    if (playerIcons.empty())
        return;
    const std::string& icon = playerIcons[static_cast<size_t>(menu::SavedPlayerIcon(playerIcons.size()))];
    for (const auto& image : PlayerImage) {
        if (image)
            image->overrideSprite = icon;
    }
}

void MainMenuController::open_mode_selection_panel() {
    MovePanels(CanvasBackground, ModeSelection);
}

void MainMenuController::back_of_mode_selection() {
    MovePanels(ModeSelection, CanvasBackground);
}

void MainMenuController::mode_selection(int i) {
    show_coin();
    menu::PlayButtonClick();
    // Stored before the map panel opens, because map_selection reads it to choose the level page.
    Prefs::SetInt(keys::mode_is, i);
    open_map_selection_panel();
}

void MainMenuController::open_map_selection_panel() {
    MovePanels(ModeSelection, MapSelection);
}

void MainMenuController::back_of_map_selection() {
    MovePanels(MapSelection, ModeSelection);
}

void MainMenuController::map_selection(int i) {
    show_coin();
    menu::PlayButtonClick();
    ShowSky(i);
    // Limited to the numbers ShowSky accepts. An unset mapShown is passed over, since calling an
    // empty std::function throws.
    if (mapShown && i >= 0 && static_cast<size_t>(i) < skyboxes.size())
        mapShown(i);
    Prefs::SetInt(keys::map_is, i);
    SetShown(MapSelection, false);
    if (Prefs::GetInt(keys::mode_is) != core::RaceMode)
        open_level_selection_panel();
    else
        SetShown(LevelSelectionPanel_multiplayer, true);
}

void MainMenuController::open_level_selection_panel() {
    MovePanels(MapSelection, LevelSelectionPanel);
}

// Either level page may be up, so both are hidden and the saved mode need not be read.
void MainMenuController::back_btn_of_level_selection_panel() {
    show_coin();
    menu::PlayButtonClick();
    SetShown(LevelSelectionPanel, false);
    SetShown(LevelSelectionPanel_multiplayer, false);
    SetShown(MapSelection, true);
}

void MainMenuController::onPlay(int level_no) {
    StartLevel(keys::selected_level_is, level_no, core::CareerLevelCount);
}

void MainMenuController::onPlay_multi(int level_no) {
    StartLevel(keys::selected_multi_level_is, level_no, core::RaceLevelCount);
}

// Shared by career and race; the key and count tell them apart. A level outside 1 to levelCount is
// logged and dropped before anything is stored: with a count of 60, both 0 and 61 stop here.
void MainMenuController::StartLevel(std::string_view levelKey, int level, int levelCount) {
    // The loading screen takes a moment to cover the menu; a second tap must not queue a second load.
    if (loading_)
        return;
    menu::PlayButtonClick();
    if (level < 1 || level > levelCount) {
        engine::Log::Error("level " + std::to_string(level) + " is not one of the " +
                           std::to_string(levelCount) + " levels of " + std::string(levelKey));
        return;
    }
    Prefs::SetInt(levelKey, level);
    // The guard keeps the loader's answer, so a false one leaves the menu open to another tap.
    loading_ = LevelLoader::LoadThroughInstance(std::string(core::GamePlayScene));
    if (AdsManager* ads = gameplay::Ads())
        ads->ShowInterstitial();
}

void MainMenuController::open_reward_panel() {
    menu::PlayButtonClick();
    SetShown(CanvasBackground, false);
    SetShown(daily_reward_panel, true);
}

void MainMenuController::close_reward_panel() {
    MovePanels(daily_reward_panel, CanvasBackground);
}

void MainMenuController::OnExitButton() {
    menu::PlayButtonClick();
    SetDialogShown("ExitDialogue", true);
}

void MainMenuController::onExit() {
    OnExitButton();
}

void MainMenuController::onYes() {
    engine::Device::Quit();
}

void MainMenuController::onNo() {
    SetDialogShown("ExitDialogue", false);
}

void MainMenuController::onRateUs() {
    menu::PlayButtonClick();
    RateNow();
}

// The dialog stays up until Later closes it after kRateDialogSeconds, whether or not the link
// opened.
void MainMenuController::RateNow() {
    menu::PlayButtonClick();
    OpenLink(storePageLink, "store page");
    Invoke("Later", kRateDialogSeconds);
}

void MainMenuController::Later() {
    menu::PlayButtonClick();
    SetDialogShown("RateUsDialogue", false);
}

void MainMenuController::onMoreGames() {
    menu::PlayButtonClick();
    OpenLink(moreGamesLink, "maker's page");
}

void MainMenuController::MovePanels(const ObjectRef& from, const ObjectRef& to) {
    show_coin();
    menu::PlayButtonClick();
    SetShown(from, false);
    SetShown(to, true);
}

// A number without a sky leaves the current one in place: with three skies, 0 to 2 are accepted,
// while -1 and 3 are logged.
void MainMenuController::ShowSky(int map) const {
    if (map >= 0 && static_cast<size_t>(map) < skyboxes.size())
        engine::RenderSettings::Current().skybox = skyboxes[static_cast<size_t>(map)];
    else if (!skyboxes.empty())  // a menu without skies has none to change
        engine::Log::Error("no sky for map " + std::to_string(map) + " among " +
                           std::to_string(skyboxes.size()));
}

void MainMenuController::SetDialogShown(std::string_view name, bool shown) {
    SetShown(gameplay::ChildNamed(Canvas, name), shown);
}

void MainMenuController::OpenLink(const std::string& link, std::string_view what) {
    // The device refuses anything but http and https with its own line; say which link it was.
    if (!engine::Device::OpenURL(link))
        engine::Log::Error("the " + std::string(what) + " link was not opened");
}
