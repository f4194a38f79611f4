#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rendering.h"
#include "scenes/levels/CourseBuilder.h"

// Decoration: grass, trees and hills. Drawn only, with no colliders, so nothing here can stop a car,
// catch a trigger or stand in a fall volume's way.
namespace scenes::gameplay_scene {

// An axis-aligned box in world space.
struct SceneryBox {
    engine::Vector3 low, high;
    bool Overlaps(const SceneryBox& other) const;
};

// One merged mesh of like pieces (the trunks, the crowns, the rocks, the hills), with the box each
// part's piece fills about the field's centre, so a field can leave out the pieces in a course's way.
struct SceneryLayer {
    std::string name;
    std::vector<engine::Mesh::Part> parts;
    std::vector<SceneryBox> room;
    std::shared_ptr<const engine::Mesh> whole;  // every part, shared by the fields that keep them all
    std::shared_ptr<engine::Material> material;
};

// Built once per scene and shared by every place that shows it: merged meshes keep it to a handful
// of draws.
struct SceneryKit {
    std::shared_ptr<const engine::Mesh> ground;  // a flat square, one metre wide
    std::shared_ptr<engine::Material> grass;
    std::vector<SceneryLayer> layers;
};
// `grass` colours the ground and, a shade darker, the hills: the map's country.
SceneryKit BuildSceneryKit(engine::Color grass = {0.36f, 0.62f, 0.28f, 1});

// The space a course's car and its camera move through, which scenery must leave clear: along the
// path from the start point to past the end, with room beside it and above it, and the whole height
// below it, where a falling car and its camera go.
std::vector<SceneryBox> CourseSpace(const levels::CourseHandles& course);

// A field of `size` metres a side round `centre` (on the ground), with woods that leave a clearing in
// the middle and hills on the horizon; pieces that would reach into any of the boxes are left out.
engine::GameObject* PlaceScenery(const SceneryKit& kit, engine::GameObject* parent, engine::Vector3 centre,
                                 float size, const std::vector<SceneryBox>& keepClear = {});

}  // namespace scenes::gameplay_scene
