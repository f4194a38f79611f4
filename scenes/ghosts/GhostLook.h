#pragma once

#include <memory>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/render/Rendering.h"

namespace scenes::ghosts {

// A see-through, light blue-white copy of the drawn shape of vehicle `number`: meshes only, no collider,
// body or controller, so nothing in the level ever meets it. Built as the "Model" child of `root`.
struct GhostLook {
    engine::Ref<engine::GameObject> model;
    // Shared by its parts; fading the ghost fades them.
    std::vector<std::shared_ptr<engine::Material>> materials;

    void SetOpacity(float opacity);
};

inline constexpr float kGhostOpacity = 0.45f;

GhostLook BuildGhostLook(engine::GameObject* root, int number);

}  // namespace scenes::ghosts
