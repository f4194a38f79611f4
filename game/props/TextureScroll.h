#pragma once

#include "engine/math/Math.h"

namespace engine {
class GameObject;
struct Material;
}  // namespace engine

// Shared by the texture scrollers: each scrolls its renderer's own material copy, so objects that share
// the material stay still.
namespace props {

// The offset brought back into [0, 1): a texture repeats every whole unit, so the look is the same, and
// an offset that grew for hours would lose the precision a small step needs.
float WrapOffset(float offset);
engine::Vector2 WrapOffset(engine::Vector2 offset);

// The own material of the object's renderer, or null when it has no renderer.
engine::Material* OwnMaterial(engine::GameObject& object);

}  // namespace props
