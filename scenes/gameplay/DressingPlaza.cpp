/*
 * Dresses a plaza in one of six looks: a fence, lamps, banners and cones to see, and invisible
 * walls to keep things in. PlazaLookOf picks a row of the look table, and the caller hands that
 * row to PlazaPaving for a ground material and to DressPlaza for everything standing on it. Static
 * shapes are first gathered as lists of mesh parts and then merged, one object per material, with
 * lamp poles and banner masts sharing a single list. PaintAreaNumber is independent of the look
 * and labels a pad and its board.
 */
#include "scenes/gameplay/DressingPlaza.h"

#include <array>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/props/ExampleClass.h"
#include "scenes/gameplay/DressingDigits.h"

namespace scenes::gameplay_scene {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Indexed by map number, so the order of the rows matters, and row 0 doubles as the fallback in
// PlazaLookOf. The initialisers are positional and must follow the field order of PlazaLook; a new
// row also needs the array size raised.
const std::array<PlazaLook, 6> kLooks = {{
    {"Plaza_Morning",
     {0.62f, 0.64f, 0.68f, 1},
     "grid",
     20,
     {0.95f, 0.95f, 0.97f, 1},
     "",
     {0.15f, 0.45f, 0.95f, 1},
     3,
     false,
     {0.36f, 0.62f, 0.28f, 1}},
    {"Plaza_Noon",
     {0.78f, 0.74f, 0.66f, 1},
     "brick",
     40,
     {0.2f, 0.5f, 0.3f, 1},
     "",
     {1.0f, 0.8f, 0.1f, 1},
     0,
     false,
     {0.42f, 0.66f, 0.26f, 1}},
    {"Plaza_Dusk",
     {0.62f, 0.36f, 0.3f, 1},
     "brick",
     30,
     {0.55f, 0.38f, 0.22f, 1},
     "wood",
     {0.95f, 0.35f, 0.2f, 1},
     2,
     true,
     {0.45f, 0.5f, 0.25f, 1}},
    {"Plaza_Night",
     {0.24f, 0.25f, 0.3f, 1},
     "road",
     12,
     {0.85f, 0.85f, 0.9f, 1},
     "",
     {0.55f, 0.3f, 0.95f, 1},
     3,
     true,
     {0.2f, 0.36f, 0.2f, 1}},
    {"Plaza_Desert",
     {0.86f, 0.72f, 0.5f, 1},
     "dot",
     24,
     {0.6f, 0.42f, 0.25f, 1},
     "wood",
     {0.9f, 0.3f, 0.15f, 1},
     2,
     false,
     {0.8f, 0.66f, 0.42f, 1}},
    {"Plaza_Storm",
     {0.4f, 0.42f, 0.45f, 1},
     "water",
     16,
     {1.0f, 0.8f, 0.1f, 1},
     "hazard",
     {0.9f, 0.1f, 0.1f, 1},
     0,
     true,
     {0.3f, 0.45f, 0.28f, 1}},
}};

// The plaza's edge, where the fence runs, and the lamp rows in front of and behind the vehicle areas.
constexpr float kEdge = 57;
// Also the length of a rail. Each rail is centred on its post, so neighbouring rails meet midway
// between two posts.
constexpr float kFenceSpacing = 4;
// Height and thickness shape both the drawn posts and the colliders in FenceWalls, so a change
// here keeps the two in step.
constexpr float kFenceHeight = 1.2f;
constexpr float kFenceThickness = 0.2f;
constexpr float kLampRowsZ[] = {-18, 24};
constexpr float kLampsX[] = {-44, -22, 0, 22, 44};
// The vehicle areas run along x to about 40 m out; cones mark both ends.
constexpr float kRowEndX = 44;

std::shared_ptr<Material> Paint(std::string name, Color colour, std::string pattern = {}) {
    auto material = Material::Make(std::move(name), colour);
    material->texture = std::move(pattern);
    return material;
}

// The one colour serves as both base and emission, and the keyword is switched on along with it.
std::shared_ptr<Material> Glow(std::string name, Color colour) {
    auto material = Paint(std::move(name), colour);
    material->emissionColor = colour;
    material->EnableKeyword("_EMISSION");
    return material;
}

// Merges the parts into one mesh under one renderer, so everything passed in a single call wears
// the same material. Part positions are relative to the parent, since the new object sits at its
// local origin.
void Draw(GameObject* parent, const std::string& name, const std::vector<Mesh::Part>& parts,
          std::shared_ptr<Material> material) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetLocalPosition({});
    auto* renderer = object->AddComponent<engine::Renderer>();
    renderer->mesh = Mesh::Combine(parts, name);
    renderer->SetSharedMaterial(std::move(material));
}

// Posts every few metres with two rails, round the whole edge.
std::vector<Mesh::Part> Fence() {
    const auto post = Mesh::Box({kFenceThickness, kFenceHeight, kFenceThickness});
    const auto rail = Mesh::Box({kFenceSpacing, 0.12f, 0.08f});
    // Rails are modelled along x; the quarter turn about y lays them along z for the two sides at
    // constant x. Posts are square in plan and need no turn.
    const Quaternion along = Quaternion::Identity(), across = Quaternion::Euler(0, 90, 0);
    std::vector<Mesh::Part> parts;
    // Starts half a spacing in, at -57 + 2 = -55, so the first rail begins exactly at the corner
    // and no corner gets a post from both of its sides.
    for (float t = -kEdge + kFenceSpacing / 2; t < kEdge; t += kFenceSpacing) {
        for (const float side : {-kEdge, kEdge}) {
            parts.push_back({post, {t, kFenceHeight / 2, side}, along});
            parts.push_back({post, {side, kFenceHeight / 2, t}, along});
            for (const float height : {0.5f, 1.0f}) {
                parts.push_back({rail, {t, height, side}, along});
                parts.push_back({rail, {side, height, t}, across});
            }
        }
    }
    return parts;
}

// One invisible wall along each side of the drawn fence, as tall as its posts.
void FenceWalls(GameObject* parent) {
    GameObject* fence = GameObject::Create("PlazaFence", parent);
    fence->transform().SetLocalPosition({});
    // One thickness longer than the side, 114.2 m for an edge of 57, so each wall reaches the
    // outer face of its neighbours and the corners are closed.
    const float length = 2 * kEdge + kFenceThickness;
    for (const float side : {-kEdge, kEdge}) {
        for (const bool acrossX : {false, true}) {
            auto* wall = GameObject::Create("Wall", fence)->AddComponent<engine::BoxCollider>();
            wall->size = acrossX ? Vector3{kFenceThickness, kFenceHeight, length}
                                 : Vector3{length, kFenceHeight, kFenceThickness};
            wall->center = acrossX ? Vector3{side, kFenceHeight / 2, 0} : Vector3{0, kFenceHeight / 2, side};
        }
    }
}

std::vector<Vector3> LampSpots() {
    std::vector<Vector3> spots;
    for (const float z : kLampRowsZ)
        for (const float x : kLampsX)
            spots.push_back({x, 0, z});
    return spots;
}

// Four spots 3 m inside the corners, at 54 m out, and a pair 12 m either side of the middle on the
// +z side.
std::vector<Vector3> BannerSpots() {
    return {{-kEdge + 3, 0, -kEdge + 3}, {kEdge - 3, 0, -kEdge + 3}, {-kEdge + 3, 0, kEdge - 3},
            {kEdge - 3, 0, kEdge - 3},   {-12, 0, kEdge - 3},        {12, 0, kEdge - 3}};
}

// Appends the poles and arms to the caller's list, to be drawn later with the banner masts, and
// draws only the lights here because their material depends on the look.
void Lamps(GameObject* parent, const PlazaLook& look, std::vector<Mesh::Part>& poles) {
    const auto pole = Mesh::Cylinder(0.1f, 5, 6);
    const auto arm = Mesh::Box({1.2f, 0.1f, 0.1f});
    const auto light = Mesh::Box({0.6f, 0.2f, 0.4f});
    std::vector<Mesh::Part> lights;
    for (const Vector3 spot : LampSpots()) {
        poles.push_back({pole, spot + Vector3{0, 2.5f, 0}, Quaternion::Identity()});
        poles.push_back({arm, spot + Vector3{0.5f, 5, 0}, Quaternion::Identity()});
        // The light's top, 4.85 + 0.1 = 4.95 m, touches the underside of the arm, which is 0.1 m
        // thick and centred at 5 m.
        lights.push_back({light, spot + Vector3{1, 4.85f, 0}, Quaternion::Identity()});
    }
    auto glass = look.lampsLit ? Glow("LampLit", {1.0f, 0.88f, 0.55f, 1})
                               : Paint("LampUnlit", {0.8f, 0.82f, 0.85f, 1});
    Draw(parent, "Lamps", lights, std::move(glass));
}

void Banners(GameObject* parent, const PlazaLook& look, std::vector<Mesh::Part>& poles) {
    const auto mast = Mesh::Cylinder(0.08f, 7, 6);
    const auto cloth = Mesh::Box({0.05f, 2.4f, 1.2f});
    std::vector<Mesh::Part> cloths;
    for (const Vector3 spot : BannerSpots()) {
        poles.push_back({mast, spot + Vector3{0, 3.5f, 0}, Quaternion::Identity()});
        // Hung beside the mast, on the side towards the plaza's middle.
        const float inward = spot.x < 0 ? 0.7f : -0.7f;
        // The cloth is 2.4 m tall, so it spans 4.4 to 6.8 m, just below the mast's top at 7 m.
        cloths.push_back({cloth, spot + Vector3{inward * 0.1f, 5.6f, 0.7f}, Quaternion::Identity()});
    }
    Draw(parent, "Banners", cloths, Paint("Banner", look.banner, "stripes"));
}

// The look's count is per end of the vehicle row: 3 gives cones at z 4, 8 and 12 on both ends, six
// in all. A count of zero creates no object at all.
void Cones(GameObject* parent, const PlazaLook& look) {
    if (look.cones == 0)
        return;
    // Stepped, as a low-poly cone: a wide foot, a wide lower half and a narrow top.
    const auto cone = Mesh::Combine({{Mesh::Cylinder(0.24f, 0.4f, 8), {0, 0.26f, 0}, Quaternion::Identity()},
                                     {Mesh::Cylinder(0.13f, 0.35f, 8), {0, 0.63f, 0}, Quaternion::Identity()},
                                     {Mesh::Box({0.6f, 0.06f, 0.6f}), {0, 0.03f, 0}, Quaternion::Identity()}},
                                    "Cone");
    const auto paint = Paint("Cone", {1.0f, 0.5f, 0.08f, 1});
    // Set out one by one, as props are placed; merged into one draw when the plaza first runs.
    GameObject* cones = GameObject::Create("Cones", parent);
    for (int i = 0; i < look.cones; ++i) {
        const float z = 4 + 4 * static_cast<float>(i);
        for (const float x : {-kRowEndX, kRowEndX})
            engine::CreateRendered("Cone", cones, cone, {x, 0, z}, {}, paint);
    }
    // Goes on the parent of all the cones, which share one mesh and one material.
    cones->AddComponent<ExampleClass>();
}

}  // namespace

const PlazaLook& PlazaLookOf(int map) {
    // The sign is tested before the cast, since a negative number would turn into a huge unsigned
    // one. Any number outside 0 to 5 gets the first look.
    if (map < 0 || static_cast<size_t>(map) >= kLooks.size())
        return kLooks[0];
    return kLooks[static_cast<size_t>(map)];
}

std::shared_ptr<Material> PlazaPaving(const PlazaLook& look) {
    auto paving = Paint("SelectionGround", look.paving, look.pattern);
    // The same repeat count on both axes keeps the pattern's proportions on a square ground.
    paving->textureScale = {look.patternRepeats, look.patternRepeats};
    return paving;
}

GameObject* DressPlaza(GameObject* parent, const PlazaLook& look) {
    GameObject* dressing = GameObject::Create("PlazaDressing", parent);
    dressing->transform().SetLocalPosition({});
    auto metal = Paint("LampPost", {0.25f, 0.27f, 0.3f, 1});
    std::vector<Mesh::Part> poles;
    Lamps(dressing, look, poles);
    Banners(dressing, look, poles);
    // Must come after both Lamps and Banners, which fill the list; drawn earlier, the later poles
    // would be missing from the merged mesh.
    Draw(dressing, "Posts", poles, metal);
    Draw(dressing, "Fence", Fence(), Paint("Fence", look.fence, look.fencePattern));
    Cones(dressing, look);
    // The walls hang on the parent, not on the dressing, so the returned object holds only the
    // drawn pieces, and hiding it leaves the colliders in place.
    FenceWalls(parent);
    return dressing;
}

// The digits are built twice because the sizes differ, 0.9 m on the pad and 0.7 m on the board.
// Only digits are drawn, so a minus sign would vanish and -3 would read as 3.
void PaintAreaNumber(GameObject* pad, GameObject* board, int number) {
    const std::string text = std::to_string(number);
    auto paint = Paint("NumberPaint", {0.97f, 0.97f, 0.97f, 1});
    // Flat on the pad's near end, its top away from the character, clear of the parked vehicle's nose.
    engine::CreateRendered("PadNumber", pad, DigitsMesh(text, 0.9f, "PadNumber"), {0, 0.03f, -2.7f},
                           {90, 0, 0}, paint);
    // Set 0.06 m off the board's middle towards -z, upright and unturned, unlike the pad's copy,
    // which is tipped 90 degrees about x to lie flat.
    engine::CreateRendered("BoardNumber", board, DigitsMesh(text, 0.7f, "BoardNumber"), {0, 0, -0.06f},
                           {0, 0, 0}, Paint("NumberInk", {0.1f, 0.14f, 0.3f, 1}));
}

}  // namespace scenes::gameplay_scene
