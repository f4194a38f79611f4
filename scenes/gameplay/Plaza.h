#pragma once

#include "engine/objects/GameObject.h"
#include "scenes/gameplay/DressingPlaza.h"
#include "scenes/gameplay/Scenery.h"

namespace scenes::gameplay_scene {

// The plaza at the world origin in a map's look: the paving (a collider, what the walker stands on),
// its props and fence, and the country round it out to the horizon. The selection area of a level
// stands on it, and the main menu shows it behind its panels.
void BuildPlaza(engine::GameObject* parent, const PlazaLook& look, const SceneryKit& scenery);

}  // namespace scenes::gameplay_scene
