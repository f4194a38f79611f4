#pragma once

#include "engine/objects/GameObject.h"

namespace scenes::menu {

// Behind the menu's panels, the game itself: the plaza in the saved map's look with the player's best
// vehicle in its middle, which `camera` circles slowly. The controller puts up the map's sky.
void BuildMenuBackdrop(engine::GameObject* camera);

}  // namespace scenes::menu
