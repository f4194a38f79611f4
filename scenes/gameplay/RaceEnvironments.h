#pragma once

#include <memory>

#include "engine/objects/GameObject.h"
#include "scenes/gameplay/Scenery.h"
#include "scenes/levels/CourseBuilder.h"

class GameManager;

// Race mode's part of the gameplay scene: the twenty race environments, the racing kit's race manager
// among the race objects, the race panels and the vehicles the kit loads by name.
namespace scenes::gameplay_scene {

struct RaceParts {
    engine::GameObject* hud = nullptr;
    engine::GameObject* generalUI = nullptr;
    std::shared_ptr<const levels::Palette> palette;
    std::shared_ptr<const SceneryKit> scenery;
};

// Builds it all and wires the controller's race fields. A circuit file that is refused is logged in
// one line and leaves an empty environment in its place, so every later race keeps its index.
void BuildRaceMode(GameManager& manager, const RaceParts& parts);

// "PlayerVehicles/" + name for each of the ten vehicles: drivable, with a solid body and no game parts.
void RegisterRaceVehicles();

}  // namespace scenes::gameplay_scene
