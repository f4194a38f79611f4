/*
 * Keeps scroll offsets finite and small, and finds the material that a scroller writes to.
 */
#include "game/props/TextureScroll.h"

#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/render/Rendering.h"

namespace props {

float WrapOffset(float offset) {
    if (!std::isfinite(offset))
        return 0.0f;
    // floor rounds down, so negative offsets wrap upwards: -0.25 - (-1) gives 0.75.
    const float wrapped = offset - std::floor(offset);
    // A tiny negative offset rounds up to exactly 1.
    return wrapped >= 1.0f ? 0.0f : wrapped;
}

engine::Vector2 WrapOffset(engine::Vector2 offset) {
    return {WrapOffset(offset.x), WrapOffset(offset.y)};
}

engine::Material* OwnMaterial(engine::GameObject& object) {
    auto* renderer = object.GetComponent<engine::Renderer>();
    return renderer != nullptr ? &renderer->material() : nullptr;
}

}  // namespace props
