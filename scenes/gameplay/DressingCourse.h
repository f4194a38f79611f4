#pragma once

#include <memory>

#include "engine/objects/GameObject.h"
#include "engine/render/Rendering.h"
#include "scenes/levels/CourseBuilder.h"

// Markers that make a course's gates read from far down the road: each checkpoint's arch carries its
// number and pennants, the finish arch a chequered banner and flags. Drawn only, on the arches that are
// already there, so no trigger, collider or path moves.
namespace scenes::gameplay_scene {

void DressCourseGates(const levels::CourseHandles& course, const levels::Palette& palette);

// A chequered banner on the crown of a finish arch and a flag on each post; `arch` draws the arch.
void DressFinishArch(engine::GameObject* arch, const levels::Palette& palette);

// The number in `ink` on both faces of a sign `board` (centred on it, facing along z, its faces
// `faceOffset` from its middle), readable from either side.
void PaintSignNumber(engine::GameObject* board, int number, float height, float faceOffset,
                     const std::shared_ptr<engine::Material>& ink);

}  // namespace scenes::gameplay_scene
