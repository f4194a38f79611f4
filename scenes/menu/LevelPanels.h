#pragma once

#include "engine/objects/GameObject.h"
#include "scenes/menu/MenuWidgets.h"

namespace scenes::menu {

// The career's sixty levels or the race's twenty, ten to a page, hidden until the menu opens them.
engine::GameObject* BuildCareerLevelPanel(engine::GameObject* canvas, const MenuRef& menu);
engine::GameObject* BuildRaceLevelPanel(engine::GameObject* canvas, const MenuRef& menu);

}  // namespace scenes::menu
