#include "scenes/gameplay/Plaza.h"

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rendering.h"

namespace scenes::gameplay_scene {

using engine::GameObject;
using engine::Mesh;
using engine::Vector3;

namespace {

constexpr float kGroundHalfSize = 60;
constexpr float kFieldSize = 3200;

// A flat mesh, so the walker stands on triangles rather than on one huge box.
void BuildGround(GameObject* parent, const PlazaLook& look) {
    auto quad = std::make_shared<Mesh>();
    quad->name = "SelectionGround";
    const float h = kGroundHalfSize;
    quad->vertices = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
    quad->normals = {Vector3::Up(), Vector3::Up(), Vector3::Up(), Vector3::Up()};
    quad->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad->indices = {0, 2, 1, 0, 3, 2};
    GameObject* ground = engine::CreateRendered("Ground", parent, quad, {}, {}, PlazaPaving(look));
    ground->AddComponent<engine::MeshCollider>()->mesh = quad;
}

}  // namespace

void BuildPlaza(GameObject* parent, const PlazaLook& look, const SceneryKit& scenery) {
    BuildGround(parent, look);
    DressPlaza(parent, look);
    // A hair under the paving, so the field never shows through it.
    PlaceScenery(scenery, parent, {0, -0.05f, 0}, kFieldSize);
}

}  // namespace scenes::gameplay_scene
