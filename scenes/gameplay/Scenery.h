#pragma once

#include <memory>

#include "engine/math/Math.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Rendering.h"

// Decoration: grass, trees and hills. Drawn only, with no colliders, so nothing here can stop a car,
// catch a trigger or stand in a fall volume's way.
namespace scenes::gameplay {

// Built once per scene and shared by every place that shows it: merged meshes keep it to a handful
// of draws.
struct SceneryKit {
    std::shared_ptr<const engine::Mesh> ground;  // a flat square, one metre wide
    std::shared_ptr<const engine::Mesh> trunks, crowns, hills, rocks;
    std::shared_ptr<engine::Material> grass, bark, leaves, hill, rock;
};
SceneryKit BuildSceneryKit();

// A field of `size` metres a side round `centre` (on the ground), with woods that leave a clearing in
// the middle and hills on the horizon.
engine::GameObject* PlaceScenery(const SceneryKit& kit, engine::GameObject* parent, engine::Vector3 centre,
                                 float size);

}  // namespace scenes::gameplay
