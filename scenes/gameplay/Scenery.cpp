#include "scenes/gameplay/Scenery.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace scenes::gameplay {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr int kTrees = 260;
constexpr int kRocks = 40;
constexpr int kHills = 16;
// Trees and rocks lie on a square of this many metres about the centre, hills on a ring beyond it.
constexpr float kWoodReach = 700;
constexpr float kHillRing = 950;
// Room in the middle for the selection area's plaza.
constexpr float kClearing = 90;

// Repeatable scatter, so every run and screenshot sees the same woods.
struct Scatter {
    uint32_t state;
    float Next(float low, float high) {
        state = state * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

std::shared_ptr<Material> Paint(std::string name, Color colour, std::string texture = {}) {
    auto material = Material::Make(std::move(name), colour);
    material->texture = std::move(texture);
    return material;
}

std::shared_ptr<Mesh> Square() {
    auto quad = std::make_shared<Mesh>();
    quad->name = "Ground";
    quad->vertices = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
    quad->normals = {Vector3::Up(), Vector3::Up(), Vector3::Up(), Vector3::Up()};
    quad->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    quad->indices = {0, 2, 1, 0, 3, 2};
    return quad;
}

void Woods(SceneryKit& kit, Scatter& scatter) {
    const auto trunk = Mesh::Cylinder(0.45f, 4, 7);
    const auto crown = Mesh::Sphere(2.6f, 9);
    std::vector<Mesh::Part> trunks, crowns;
    for (int i = 0; i < kTrees; ++i) {
        const float x = scatter.Next(-kWoodReach, kWoodReach);
        const float z = scatter.Next(-kWoodReach, kWoodReach);
        const float s = scatter.Next(0.8f, 1.7f);
        if (std::abs(x) < kClearing && std::abs(z) < kClearing)
            continue;
        trunks.push_back({trunk, {x, 2 * s, z}, Quaternion::Identity(), {s, s, s}});
        crowns.push_back({crown, {x, 5.6f * s, z}, Quaternion::Identity(), {s, s * 1.3f, s}});
    }
    kit.trunks = Mesh::Combine(trunks, "Trunks");
    kit.crowns = Mesh::Combine(crowns, "Crowns");
    const auto boulder = Mesh::Sphere(1, 6);
    std::vector<Mesh::Part> rocks;
    for (int i = 0; i < kRocks; ++i) {
        const float s = scatter.Next(1, 3.5f);
        const float x = scatter.Next(-kWoodReach, kWoodReach);
        const float z = scatter.Next(-kWoodReach, kWoodReach);
        if (std::abs(x) < kClearing && std::abs(z) < kClearing)
            continue;
        rocks.push_back({boulder,
                         {x, 0.2f * s, z},
                         Quaternion::Euler(0, scatter.Next(0, 180), 0),
                         {s * 1.4f, s * 0.7f, s}});
    }
    kit.rocks = Mesh::Combine(rocks, "Rocks");
}

void Hills(SceneryKit& kit, Scatter& scatter) {
    const auto dome = Mesh::Sphere(1, 20);
    std::vector<Mesh::Part> hills;
    for (int i = 0; i < kHills; ++i) {
        const float angle =
            static_cast<float>(i) / kHills * 2 * std::numbers::pi_v<float> + scatter.Next(0, 0.3f);
        const float distance = kHillRing + scatter.Next(0, 400);
        const float radius = scatter.Next(160, 320);
        hills.push_back({dome,
                         {std::sin(angle) * distance, -radius * 0.45f, std::cos(angle) * distance},
                         Quaternion::Identity(),
                         {radius * 1.5f, radius, radius * 1.2f}});
    }
    kit.hills = Mesh::Combine(hills, "Hills");
}

void Draw(const std::string& name, GameObject* parent, std::shared_ptr<const Mesh> mesh,
          std::shared_ptr<Material> material) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetLocalPosition({});
    auto* renderer = object->AddComponent<engine::Renderer>();
    renderer->mesh = std::move(mesh);
    renderer->SetSharedMaterial(std::move(material));
}

}  // namespace

SceneryKit BuildSceneryKit() {
    SceneryKit kit;
    kit.ground = Square();
    Scatter scatter{20240611u};
    Woods(kit, scatter);
    Hills(kit, scatter);
    kit.grass = Paint("Grass", {0.36f, 0.62f, 0.28f, 1}, "grass");
    kit.bark = Paint("Bark", {0.42f, 0.28f, 0.16f, 1});
    kit.leaves = Paint("Leaves", {0.2f, 0.5f, 0.22f, 1}, "grass");
    kit.hill = Paint("Hill", {0.32f, 0.55f, 0.3f, 1}, "grass");
    kit.rock = Paint("Rock", {0.55f, 0.55f, 0.58f, 1});
    return kit;
}

GameObject* PlaceScenery(const SceneryKit& kit, GameObject* parent, Vector3 centre, float size) {
    GameObject* scenery = GameObject::Create("Scenery", parent);
    scenery->transform().SetPosition(centre);
    GameObject* ground = GameObject::Create("Ground", scenery);
    ground->transform().SetLocalPosition({});
    ground->transform().SetLocalScale({size, 1, size});
    auto* renderer = ground->AddComponent<engine::Renderer>();
    renderer->mesh = kit.ground;
    renderer->SetSharedMaterial(kit.grass);
    Draw("Trunks", scenery, kit.trunks, kit.bark);
    Draw("Crowns", scenery, kit.crowns, kit.leaves);
    Draw("Rocks", scenery, kit.rocks, kit.rock);
    Draw("Hills", scenery, kit.hills, kit.hill);
    return scenery;
}

}  // namespace scenes::gameplay
