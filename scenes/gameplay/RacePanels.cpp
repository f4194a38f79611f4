/*
 * Builds the three race widgets and gathers what the racing kit has to update. Each panel function
 * creates its widgets, stores the changing text labels in the shared RacePanelObjects and returns
 * its root, which BuildRacePanels stores beside them. The caller then copies the filled set into
 * the race manager. Only the results dialog takes input, and its buttons go back to GameManager
 * through Call.
 */
#include "scenes/gameplay/RacePanels.h"

#include <functional>

#include "engine/ui/Navigable.h"
#include "game/gameplay/GameManager.h"
#include "scenes/gameplay/UiKit.h"

namespace scenes::gameplay_scene {

using engine::GameObject;
using ui::kCentre;
using ui::kTop;

namespace {

// Binds a GameManager method and its bool into a click handler. It keeps a Ref and asks it again
// on each click, so a click after the manager is gone does nothing instead of reaching a dead
// object.
std::function<void()> Call(engine::Ref<GameManager> manager, void (GameManager::*operation)(bool),
                           bool argument) {
    return [manager, operation, argument] {
        if (GameManager* live = manager.Get())
            (live->*operation)(argument);
    };
}

GameObject* StartPanel(RacePanelObjects& panels, GameObject* hud) {
    GameObject* panel = ui::Widget("RaceStartPanel", hud, {kCentre, {0, 90}, {520, 240}}, false);
    ui::Backdrop(*panel, ui::kShadeColour, false, ui::kPanelSprite);
    ui::Label("Title", panel, {kTop, {0, -14}, {500, 50}}, "GET READY", 40)->bold = true;
    // Starts empty, because the kit writes the count through the pointer stored below.
    engine::Text* count = ui::Label("Countdown", panel, {kCentre, {0, -24}, {300, 140}}, "", 120);
    count->bold = true;
    count->color = ui::kTitleColour;
    panels.kit.countdown = count;
    return panel;
}

GameObject* RacePanel(RacePanelObjects& panels, GameObject* hud) {
    // Narrow enough to sit between the stars and the coins of the top row on a phone held either way.
    GameObject* panel = ui::Widget("RacePanel", hud, {kTop, {0, -16}, {400, 84}}, false);
    // A portrait screen's top row is full (level, task, coins), so the panel goes below the buttons there.
    ui::InPortrait(panel, {kTop, {0, -200}, {400, 84}});
    ui::Backdrop(*panel, ui::kShadeColour, false, ui::kPanelSprite);
    // Three columns, anchored left, centre and right, each with its caption at the top edge and
    // its value at the bottom edge. Their widths of 120, 100 and 140 take 360 of the panel's 400,
    // so a wider column needs a wider panel.
    ui::Label("PositionCaption", panel, {{0, 1}, {14, -6}, {120, 30}}, "POSITION", 20);
    // The texts given to the value labels here and below are only what shows until the kit first
    // writes to them.
    engine::Text* position = ui::Label("Position", panel, {{0, 0}, {14, 4}, {120, 48}}, "1/2", 40);
    position->bold = true;
    position->color = ui::kTitleColour;
    ui::Label("ProgressCaption", panel, {{0.5f, 1}, {-6, -6}, {100, 30}}, "LAP", 20);
    engine::Text* progress = ui::Label("Progress", panel, {{0.5f, 0}, {-6, 4}, {100, 48}}, "0%", 32);
    ui::Label("TimeCaption", panel, {{1, 1}, {-14, -6}, {140, 30}}, "TIME", 20);
    engine::Text* time = ui::Label("Time", panel, {{1, 0}, {-14, 4}, {140, 48}}, "0:00.00", 32);
    panels.kit.position = position;
    panels.kit.progress = progress;
    panels.kit.time = time;
    return panel;
}

GameObject* EndPanel(RacePanelObjects& panels, GameManager& manager, GameObject* generalUI) {
    const engine::Ref<GameManager> controller = &manager;
    GameObject* dialog = ui::Dialog("RaceEndPanel", generalUI, "RACE RESULTS", {720, 520});
    engine::Text* standings = ui::Label("Standings", dialog, {kCentre, {0, 20}, {600, 260}}, "", 32);
    standings->alignment = engine::TextAlignment::Left;
    panels.kit.standings = standings;
    // Each button's bool is fixed here, since a click carries no argument: true for Next and Home,
    // false for Restart.
    ui::ButtonWidget("NextButton", dialog, {ui::kBottom, {0, 30}, {220, 76}}, "NEXT",
                     Call(controller, &GameManager::onNextBtn, true));
    ui::ButtonWidget("RestartButton", dialog, {ui::kBottomLeft, {30, 30}, {190, 64}}, "RESTART",
                     Call(controller, &GameManager::onRestartBtn, false), ui::kQuietButtonColour);
    ui::ButtonWidget("HomeButton", dialog, {ui::kBottomRight, {-30, 30}, {190, 64}}, "HOME",
                     Call(controller, &GameManager::onHomeBtn, true), ui::kQuietButtonColour);
    dialog->AddComponent<engine::Navigable>();
    return dialog;
}

}  // namespace

// The kit's text pointers are valid only once the three panel functions have run, so the set must
// be copied after this returns.
RacePanelObjects BuildRacePanels(GameManager& manager, GameObject* hud, GameObject* generalUI) {
    RacePanelObjects panels;
    panels.kit.start = StartPanel(panels, hud);
    panels.kit.race = RacePanel(panels, hud);
    panels.kit.end = EndPanel(panels, manager, generalUI);
    return panels;
}

}  // namespace scenes::gameplay_scene
