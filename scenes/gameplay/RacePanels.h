#pragma once

#include "engine/objects/GameObject.h"
#include "platform/racing/RaceManager.h"

class GameManager;

// The race's widgets: the count-down before the start and the position, progress and time during the
// race on the HUD, and the standings with Next, Restart and Home in a dialog of GeneralUI.
namespace scenes::gameplay_scene {

struct RacePanelObjects {
    platform::racing::RacePanels kit;  // what the racing kit keeps up to date
};

RacePanelObjects BuildRacePanels(GameManager& manager, engine::GameObject* hud,
                                 engine::GameObject* generalUI);

}  // namespace scenes::gameplay_scene
