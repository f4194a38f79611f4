#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Widgets.h"

// The main menu: the first-run economy, the header (coins, name, icon), the way through its panels from
// home to mode, map and level, and the start of a level in the gameplay scene. Buttons call the handlers
// with the mode, map or level set on them.
class MainMenuController : public engine::Behaviour {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    // The header's name is cut here for display; the save keeps it whole.
    static constexpr std::size_t ShownNameLength = 20;

    ObjectRef Canvas;            // its children "ExitDialogue" and "RateUsDialogue" are the two dialogs
    ObjectRef CanvasBackground;  // home
    ObjectRef daily_reward_panel;
    ObjectRef LevelSelectionPanel;
    ObjectRef ModeSelection;
    ObjectRef MapSelection;
    ObjectRef LevelSelectionPanel_multiplayer;
    ObjectRef profileselection;
    std::vector<engine::Ref<engine::Text>> GamePointsText;
    std::vector<engine::Ref<engine::Text>> PlayerName;
    std::vector<engine::Ref<engine::Image>> PlayerImage;
    std::vector<std::string> playerIcons;                     // sprites, by icon id
    std::vector<std::shared_ptr<engine::Material>> skyboxes;  // by map number
    // Told the map chosen, once its sky is up, so the scene's backdrop can follow it.
    std::function<void(int)> mapShown;
    std::string storePageLink;
    std::string moreGamesLink;

    const engine::CallTable& Calls() const override;

    void Start() override;

    void show_coin();
    // Writes what a new player starts with, once: only while "EconomyIntialized" reads 0.
    void EconomyInitializer();

    void open_mode_selection_panel();
    void back_of_mode_selection();
    void mode_selection(int i);
    void open_map_selection_panel();
    void back_of_map_selection();
    void map_selection(int i);
    void open_level_selection_panel();
    void back_btn_of_level_selection_panel();
    void onPlay(int level_no);
    void onPlay_multi(int level_no);
    void open_reward_panel();
    void close_reward_panel();
    void OnExitButton();
    void onExit();
    void onYes();
    void onNo();
    void onRateUs();
    void RateNow();
    void Later();
    void onMoreGames();

    // A level load was asked for; the menu takes no more input.
    bool Loading() const { return loading_; }

  private:
    void StartLevel(std::string_view levelKey, int level, int levelCount);
    // Refreshes the header, clicks, and swaps one panel for another.
    void MovePanels(const ObjectRef& from, const ObjectRef& to);
    void SetDialogShown(std::string_view name, bool shown);
    // Puts up the map's sky, which the backdrop and the level are seen under.
    void ShowSky(int map) const;
    static void OpenLink(const std::string& link, std::string_view what);

    int gameCurrency = 0;
    bool loading_ = false;
};
