#pragma once

#include "engine/objects/GameObject.h"
#include "game/menu/MainMenuController.h"

namespace scenes::menu {

// Behind the menu's panels, the game itself: the plaza in the saved map's look with the player's best
// vehicle in its middle, which `camera` circles slowly. The controller puts up the map's sky; a map
// chosen in the menu redresses the plaza to match it.
void BuildMenuBackdrop(engine::GameObject* camera, MainMenuController& controller);

}  // namespace scenes::menu
