/*
 * Bakes the meshes under this object into one at start. Each vertex goes from its part's space
 * through world space into the merging object's space, and each source object is switched off once
 * its mesh is gathered. A newly added renderer takes the first part's material, while an existing
 * one keeps its own.
 */
#include "game/props/ExampleClass.h"

#include <memory>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rendering.h"

namespace {

using engine::Mesh;
using engine::Transform;

// The part's mesh placed in the merging object's own space, so the merged mesh is drawn through that
// object's transform exactly once.
std::shared_ptr<Mesh> InSpaceOf(const Transform& space, const Transform& part, const Mesh& mesh) {
    // Works on a copy, so the part's own mesh keeps its vertices.
    auto placed = std::make_shared<Mesh>(mesh);
    // For example, the origin of a part standing 2 units along x from an unturned, unscaled parent
    // lands at (2, 0, 0).
    for (auto& vertex : placed->vertices)
        vertex = space.InverseTransformPoint(part.TransformPoint(vertex));
    for (auto& normal : placed->normals)
        normal = space.InverseTransformDirection(part.TransformDirection(normal)).Normalized();
    return placed;
}

}  // namespace

void ExampleClass::Start() {
    std::vector<Mesh::Part> parts;
    std::shared_ptr<engine::Material> firstMaterial;
    for (auto* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>()) {
        if (!renderer->mesh)
            continue;
        parts.push_back({InSpaceOf(transform(), renderer->transform(), *renderer->mesh), {}, {}});
        if (!firstMaterial)
            firstMaterial = renderer->sharedMaterial();
        renderer->gameObject()->SetActive(false);
    }
    auto* own = GetComponent<engine::Renderer>();
    if (own == nullptr) {
        own = gameObject()->AddComponent<engine::Renderer>();
        own->SetSharedMaterial(firstMaterial);
    }
    own->mesh = Mesh::Combine(parts, gameObject()->name() + "_Combined");
    // The object's own renderer can be among the parts, in which case the loop has hidden this
    // object too; it must be active to draw the merged mesh.
    gameObject()->SetActive(true);
}
