#pragma once

#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "scenes/menu/MenuWidgets.h"

namespace scenes::menu {

// The player's icons, by icon id.
std::vector<std::string> PlayerIconSprites();

// The profile panel: the name view over the icon chooser. Shown as the scene starts, for a new player;
// the menu hides it for a returning one.
engine::GameObject* BuildProfilePanel(engine::GameObject* canvas, const MenuRef& menu);

}  // namespace scenes::menu
