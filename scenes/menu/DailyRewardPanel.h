#pragma once

#include "engine/objects/GameObject.h"
#include "scenes/menu/MenuWidgets.h"

namespace scenes::menu {

// The daily reward panel: the week's seven day tiles, the claim button or the count-down, the prize
// panel a claim opens, and CLOSE back to home. Also makes the calendar it shows (a root object tagged
// "Daily_Rewards"). Shown as the scene starts, for a new player; the menu hides it for a returning one.
// Returns the panel.
engine::GameObject* BuildDailyRewardPanel(engine::GameObject* canvas, const MenuRef& menu);

}  // namespace scenes::menu
