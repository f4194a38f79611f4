#pragma once

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Rendering.h"
#include "scenes/gameplay/Scenery.h"

class VehicleCheckScript;

// Where a career level starts on foot: the plaza with ten vehicle areas in a row, each with its vehicle
// on show, and the character in front of vehicle 1's. It stands at the world origin, which the courses
// keep clear.
namespace scenes::gameplay_scene {

struct SelectionMaterials {
    std::shared_ptr<engine::Material> markerLocked, markerUnlocked;
    std::shared_ptr<engine::Material> parkingLocked, parkingUnlocked;
};

struct SelectionArea {
    engine::GameObject* root = nullptr;
    engine::GameObject* selectionVehicles = nullptr;  // the vehicles on show
    engine::GameObject* selectionObjects = nullptr;   // the areas with their markers
    std::vector<engine::GameObject*> areas;           // vehicle n at n - 1, each with its trigger box
    std::vector<VehicleCheckScript*> checks;
    std::vector<engine::GameObject*> lockMarkers;
    std::vector<engine::GameObject*> parkingPlanes;
    std::vector<engine::GameObject*> numbers;  // the signs 1 to 10
    engine::GameObject* character = nullptr;   // tagged "ThirdPersonPlayer"
    engine::GameObject* camera = nullptr;      // follows the character
};

// Centre of vehicle n's area, on the ground.
engine::Vector3 VehicleAreaCentre(int number);
// Where the character stands when the level starts: a few steps in front of vehicle 1's area.
engine::Vector3 CharacterStart();

SelectionArea BuildSelectionArea(const SelectionMaterials& materials, const SceneryKit& scenery);

}  // namespace scenes::gameplay_scene
