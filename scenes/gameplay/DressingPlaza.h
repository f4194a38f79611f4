#pragma once

#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Rendering.h"

// The selection plaza's look on each map: its paving and the props round its edge. The props are drawn
// only, with no colliders, so none stands in the walker's or a trigger's way; the fence round the edge
// is solid, since the paving ends just past it.
namespace scenes::gameplay_scene {

struct PlazaLook {
    std::string name;
    engine::Color paving;
    std::string pattern;
    float patternRepeats;
    engine::Color fence;
    std::string fencePattern;
    engine::Color banner;
    int cones;            // cone pairs at each end of the row of vehicle areas
    bool lampsLit;        // under a dark sky
    engine::Color field;  // the grass round the plaza and under the courses
};

// The look for a map as "map_is" stores it; an unknown map gets the first one.
const PlazaLook& PlazaLookOf(int map);

// The paving material of the plaza's ground.
std::shared_ptr<engine::Material> PlazaPaving(const PlazaLook& look);

// The props, one merged mesh per material, under a new "PlazaDressing" under `parent`, and the fence's
// walls under a new "PlazaFence" beside it.
engine::GameObject* DressPlaza(engine::GameObject* parent, const PlazaLook& look);

// The vehicle's number painted at the front of its pad and on its board, both facing the character's
// side of the row.
void PaintAreaNumber(engine::GameObject* pad, engine::GameObject* board, int number);

}  // namespace scenes::gameplay_scene
