/*
 * Scatters low-poly trees, rocks, trackside pieces and hills about an origin, and places the
 * result as drawn fields round a course or plaza. BuildSceneryKit runs one seeded number sequence
 * through Woods, Trackside and Hills, which fill layers of mesh parts with a matching box for each
 * part, and then merges each layer into one mesh. PlaceScenery puts the ground and the layers at a
 * centre. A layer with no part in the way reuses its merged mesh, and otherwise ClearOf merges the
 * remaining parts for that field alone. CourseSpace works out the boxes that a course needs kept
 * clear.
 */
#include "scenes/gameplay/Scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/math/PortableMath.h"

namespace scenes::gameplay_scene {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The number of attempts, not of trees: those that land in the clearing are dropped, about four in
// 260.
constexpr int kTrees = 260;
constexpr int kRocks = 40;
constexpr int kHills = 16;
// Trees and rocks lie on a square of this many metres about the centre, hills on a ring beyond it.
constexpr float kWoodReach = 700;
// The nearest hill centres. Hills adds up to 400 m to this, so they stand between 950 and 1350 m
// out.
constexpr float kHillRing = 950;
// Room in the middle for the selection area's plaza.
constexpr float kClearing = 90;

// Repeatable scatter, so every run and screenshot sees the same woods.
struct Scatter {
    uint32_t state;
    // Steps the state, which wraps at 32 bits, and turns its upper 24 bits into a fraction from 0
    // to just under 1. A float holds 24 bits exactly. If those bits are 8388608, the fraction is
    // 0.5 and Next(-700, 700) gives 0. Each call moves the sequence on, so one draw added or
    // removed shifts whatever is placed after it.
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
    // Both triangles are wound so that their face points up like the normals. Swapping two corners
    // of one would turn it to face down.
    quad->indices = {0, 2, 1, 0, 3, 2};
    return quad;
}

SceneryBox Around(Vector3 middle, Vector3 half) {
    return {middle - half, middle + half};
}

SceneryLayer Layer(std::string name, std::shared_ptr<Material> material) {
    SceneryLayer layer;
    layer.name = std::move(name);
    layer.material = std::move(material);
    return layer;
}

// Parts and rooms go in together, because ClearOf matches them by index.
void Add(SceneryLayer& layer, Mesh::Part part, SceneryBox room) {
    layer.parts.push_back(std::move(part));
    layer.room.push_back(room);
}

// The woods change kind every stretch of this many metres across the field, so a drive passes from
// broadleaf to pine to birch.
constexpr float kStretch = 260;
// KindAt casts 0, 1 and 2 to these, so their order is the order of the stretches.
enum class TreeKind { Broadleaf, Pine, Birch };

// Counts stretches from the near edge at -700: z = 0 gives 700 / 260 = 2.69, stretch 2, birch, and
// z = 100 gives stretch 3, which wraps to broadleaf. A z below -700 would give a negative
// remainder that matches no kind.
TreeKind KindAt(float z) {
    const int stretch = static_cast<int>(std::floor((z + kWoodReach) / kStretch));
    return static_cast<TreeKind>(stretch % 3);
}

// One set of meshes serves the whole wood; a tree differs only in the position and scale of its
// parts. Leaves and bark sit in separate layers because a layer has a single material.
struct TreeLayers {
    std::shared_ptr<Mesh> trunk = Mesh::Cylinder(0.45f, 4, 7);
    std::shared_ptr<Mesh> crown = Mesh::Sphere(2.6f, 9);
    std::shared_ptr<Mesh> tier = Mesh::Cylinder(1, 1, 7);
    SceneryLayer trunks = Layer("Trunks", Paint("Bark", {0.42f, 0.28f, 0.16f, 1}));
    SceneryLayer crowns = Layer("Crowns", Paint("Leaves", {0.2f, 0.5f, 0.22f, 1}, "grass"));
    SceneryLayer pines = Layer("Pines", Paint("Needles", {0.1f, 0.34f, 0.2f, 1}, "grass"));
    SceneryLayer birchTrunks = Layer("BirchTrunks", Paint("BirchBark", {0.9f, 0.88f, 0.82f, 1}));
    SceneryLayer birchCrowns = Layer("BirchCrowns", Paint("BirchLeaves", {0.55f, 0.7f, 0.25f, 1}, "grass"));
};

void Tree(TreeLayers& layers, TreeKind kind, float x, float z, float s) {
    const auto& trunk = layers.trunk;
    const auto& crown = layers.crown;
    const auto& tier = layers.tier;
    // Every kind stays within 2.6 tree sizes of its trunk and 9 sizes up; a metre to spare.
    const SceneryBox room{{x - 2.6f * s - 1, -1, z - 2.6f * s - 1},
                          {x + 2.6f * s + 1, 9 * s + 1, z + 2.6f * s + 1}};
    const Quaternion upright = Quaternion::Identity();
    switch (kind) {
        case TreeKind::Broadleaf:
            // The trunk is 4 tall about its own middle, so raising it 2 sizes stands it on the
            // ground. The pine's 0.75 scale with 1.5 and the birch's 1.3 scale with 2.6 keep the
            // same balance, and a change to one needs the other.
            Add(layers.trunks, {trunk, {x, 2 * s, z}, upright, {s, s, s}}, room);
            // The crown's half height is 2.6 * 1.3 = 3.38 sizes, so it tops out at 8.98, just
            // inside the 9 allowed for the room.
            Add(layers.crowns, {crown, {x, 5.6f * s, z}, upright, {s, s * 1.3f, s}}, room);
            break;
        case TreeKind::Pine:
            Add(layers.trunks, {trunk, {x, 1.5f * s, z}, upright, {0.7f * s, 0.75f * s, 0.7f * s}}, room);
            // Three tiers, narrowing upwards: a low-poly fir.
            for (int t = 0; t < 3; ++t) {
                // The radii come to 2.4, 1.7 and 1 sizes from the bottom up.
                const float radius = (2.4f - 0.7f * static_cast<float>(t)) * s;
                // Tiers are 2 sizes tall but only 1.8 apart, so each sinks 0.2 into the one below
                // and no gap shows.
                Add(layers.pines,
                    {tier, {x, (3 + 1.8f * static_cast<float>(t)) * s, z}, upright, {radius, 2 * s, radius}},
                    room);
            }
            break;
        case TreeKind::Birch:
            Add(layers.birchTrunks, {trunk, {x, 2.6f * s, z}, upright, {0.5f * s, 1.3f * s, 0.5f * s}}, room);
            Add(layers.birchCrowns, {crown, {x, 6.2f * s, z}, upright, {0.7f * s, s, 0.7f * s}}, room);
            break;
    }
}

void Woods(SceneryKit& kit, Scatter& scatter) {
    TreeLayers trees;
    for (int i = 0; i < kTrees; ++i) {
        // All three numbers are drawn before the clearing test, so a dropped tree uses as many
        // draws as a kept one and the trees after it stay where they are.
        const float x = scatter.Next(-kWoodReach, kWoodReach);
        const float z = scatter.Next(-kWoodReach, kWoodReach);
        const float s = scatter.Next(0.8f, 1.7f);
        // Both distances must be short for a drop, which makes the clearing a square 180 m wide: a
        // tree at x = 0, z = 100 stays.
        if (std::abs(x) < kClearing && std::abs(z) < kClearing)
            continue;
        Tree(trees, KindAt(z), x, z, s);
    }
    // A rock reaches 0.7 sizes above and below a middle set at 0.2 sizes, so it looks half buried:
    // size 2 spans from -1 to 1.8.
    const auto boulder = Mesh::Sphere(1, 6);
    SceneryLayer rocks = Layer("Rocks", Paint("Rock", {0.55f, 0.55f, 0.58f, 1}));
    for (int i = 0; i < kRocks; ++i) {
        const float s = scatter.Next(1, 3.5f);
        const float x = scatter.Next(-kWoodReach, kWoodReach);
        const float z = scatter.Next(-kWoodReach, kWoodReach);
        // A dropped rock skips the draw for its turn, so changing the clearing can move the rocks
        // and trackside pieces that follow.
        if (std::abs(x) < kClearing && std::abs(z) < kClearing)
            continue;
        // Turned about the vertical, so its long side may lie either way.
        Add(rocks,
            {boulder,
             {x, 0.2f * s, z},
             Quaternion::Euler(0, scatter.Next(0, 180), 0),
             {s * 1.4f, s * 0.7f, s}},
            Around({x, 0.2f * s, z}, {1.4f * s + 1, 0.7f * s + 1, 1.4f * s + 1}));
    }
    // The layers are moved out, so nothing may be added to the trees after this.
    for (SceneryLayer* layer :
         {&trees.trunks, &trees.crowns, &trees.pines, &trees.birchTrunks, &trees.birchCrowns})
        kit.layers.push_back(std::move(*layer));
    kit.layers.push_back(std::move(rocks));
}

// A spot on the field outside the clearing, turned a quarter either way or not at all.
struct Spot {
    float x, z;
    Quaternion turn;
    bool acrossX;
};

// Draws again until the spot is outside the clearing, so unlike the trees and rocks, no trackside
// piece is lost and the counts in Trackside are exact.
Spot FreeSpot(Scatter& scatter) {
    for (;;) {
        const float x = scatter.Next(-kWoodReach, kWoodReach), z = scatter.Next(-kWoodReach, kWoodReach);
        if (std::abs(x) < kClearing && std::abs(z) < kClearing)
            continue;
        const bool acrossX = scatter.Next(0, 1) < 0.5f;
        return {x, z, Quaternion::Euler(0, acrossX ? 0 : 90, 0), acrossX};
    }
}

// The room of a piece `length` long lying along x (or z when turned) at the spot.
SceneryBox RoomAt(const Spot& spot, float length, float depth, float height) {
    // A quarter turn swaps the two sides. A fence 24 long and 1 deep at x = 100, z = 200 fills x
    // 87 to 113 and z 198.5 to 201.5 with the spare metre; turned, it fills x 98.5 to 101.5 and z
    // 187 to 213.
    const float alongX = spot.acrossX ? length : depth, alongZ = spot.acrossX ? depth : length;
    return {{spot.x - alongX / 2 - 1, -1, spot.z - alongZ / 2 - 1},
            {spot.x + alongX / 2 + 1, height + 1, spot.z + alongZ / 2 + 1}};
}

// Fences, billboards and grandstands about the field, so the roadside is not woods alone.
void Trackside(SceneryKit& kit, Scatter& scatter) {
    constexpr int kFences = 30, kBillboards = 10, kStands = 8;
    constexpr float kFenceLength = 24;
    SceneryLayer fences = Layer("Fences", Paint("FenceWood", {0.62f, 0.45f, 0.28f, 1}, "wood"));
    const auto post = Mesh::Box({0.25f, 1.4f, 0.25f});
    const auto rail = Mesh::Box({kFenceLength, 0.15f, 0.1f});
    for (int i = 0; i < kFences; ++i) {
        const Spot spot = FreeSpot(scatter);
        // Each rail and post carries the box of the whole fence, so a field keeps or drops the
        // fence entire and never leaves loose posts. Billboards and grandstands do the same.
        const SceneryBox room = RoomAt(spot, kFenceLength, 1, 1.4f);
        const Vector3 middle{spot.x, 0, spot.z};
        for (const float height : {0.6f, 1.15f})
            Add(fences, {rail, middle + Vector3{0, height, 0}, spot.turn}, room);
        // From -12 to 12 in steps of 4 gives seven posts, one at each end. The steps are whole
        // numbers, so the last comparison is exact.
        for (float t = -kFenceLength / 2; t <= kFenceLength / 2; t += 4)
            Add(fences, {post, middle + spot.turn * Vector3{t, 0.7f, 0}, spot.turn}, room);
    }
    SceneryLayer boards = Layer("Billboards", Paint("Billboard", {0.95f, 0.45f, 0.15f, 1}, "stripes"));
    const auto panel = Mesh::Box({12, 5, 0.4f});
    const auto leg = Mesh::Box({0.5f, 5, 0.5f});
    for (int i = 0; i < kBillboards; ++i) {
        const Spot spot = FreeSpot(scatter);
        const SceneryBox room = RoomAt(spot, 12, 1, 10);
        const Vector3 middle{spot.x, 0, spot.z};
        // The panel spans 5 to 10 m up and rests on legs that reach from the ground to 5 m.
        Add(boards, {panel, middle + Vector3{0, 7.5f, 0}, spot.turn}, room);
        for (const float side : {-4.0f, 4.0f})
            Add(boards, {leg, middle + spot.turn * Vector3{side, 2.5f, 0}, spot.turn}, room);
    }
    SceneryLayer stands = Layer("Grandstands", Paint("Stand", {0.3f, 0.4f, 0.75f, 1}, "stripes"));
    const auto step = Mesh::Box({20, 1.2f, 2});
    for (int i = 0; i < kStands; ++i) {
        const Spot spot = FreeSpot(scatter);
        const SceneryBox room = RoomAt(spot, 20, 10, 7.2f);
        // Five rows, each higher and further back, standing on the ground.
        for (int row = 0; row < 5; ++row) {
            const float r = static_cast<float>(row);
            // The step is stretched to r + 1 times its 1.2 m and raised by half of that, so each
            // row is solid down to the ground. The last is 6 m high, and the rows run from 5 m
            // before the middle to 5 m behind it, the depth of 10 given for the room.
            Add(stands,
                {step,
                 Vector3{spot.x, 0.6f * (r + 1), spot.z} + spot.turn * Vector3{0, 0, 2 * r - 4},
                 spot.turn,
                 {1, r + 1, 1}},
                room);
        }
    }
    kit.layers.push_back(std::move(fences));
    kit.layers.push_back(std::move(boards));
    kit.layers.push_back(std::move(stands));
}

// The mesh without the triangles that lie wholly below `height`: what the ground hides need not be drawn.
std::shared_ptr<Mesh> Above(const Mesh& mesh, float height) {
    auto kept = std::make_shared<Mesh>();
    kept->name = mesh.name;
    // Maps an old vertex number to its new one; UINT32_MAX marks a vertex not copied yet, so one
    // shared by several triangles is copied once.
    std::vector<uint32_t> renumbered(mesh.vertices.size(), UINT32_MAX);
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t* corners = &mesh.indices[t];
        // A triangle with even one corner at or above the height stays whole, so the cut edge
        // hangs a little below it and leaves no gap at the ground.
        if (std::all_of(corners, corners + 3, [&](uint32_t i) { return mesh.vertices[i].y < height; }))
            continue;
        for (const uint32_t* corner = corners; corner != corners + 3; ++corner) {
            if (renumbered[*corner] == UINT32_MAX) {
                renumbered[*corner] = static_cast<uint32_t>(kept->vertices.size());
                kept->vertices.push_back(mesh.vertices[*corner]);
                kept->normals.push_back(mesh.normals[*corner]);
                kept->uvs.push_back(mesh.uvs[*corner]);
            }
            kept->indices.push_back(renumbered[*corner]);
        }
    }
    return kept;
}

// Each hill is a dome sunk to 0.45 of its height below the ground.
constexpr float kHillSink = 0.45f;

void Hills(SceneryKit& kit, Scatter& scatter, Color grass) {
    // Cut on the unit sphere at the same fraction by which the hills are sunk, so after scaling
    // the cut meets the ground. With a radius of 200 the middle lies at -90, the cut at 0 and the
    // top at 110. Using another value for either would open a gap or draw hidden triangles.
    const auto dome = Above(*Mesh::Sphere(1, 20), kHillSink);
    SceneryLayer hills =
        Layer("Hills", Paint("Hill", {grass.r * 0.9f, grass.g * 0.88f, grass.b * 1.05f, 1}, "grass"));
    for (int i = 0; i < kHills; ++i) {
        // Sixteen even steps are 0.39 radians apart and the shift is at most 0.3, so the hills
        // keep their order round the ring and no two share a bearing.
        const float angle =
            static_cast<float>(i) / kHills * 2 * std::numbers::pi_v<float> + scatter.Next(0, 0.3f);
        const float distance = kHillRing + scatter.Next(0, 400);
        const float radius = scatter.Next(160, 320);
        const Vector3 middle{engine::math::Sin(angle) * distance, -radius * kHillSink,
                             engine::math::Cos(angle) * distance};
        const Vector3 half{radius * 1.5f, radius, radius * 1.2f};
        Add(hills, {dome, middle, Quaternion::Identity(), half}, Around(middle, half + Vector3::One()));
    }
    kit.layers.push_back(std::move(hills));
}

void Draw(const std::string& name, GameObject* parent, std::shared_ptr<const Mesh> mesh,
          std::shared_ptr<Material> material) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetLocalPosition({});
    auto* renderer = object->AddComponent<engine::Renderer>();
    renderer->mesh = std::move(mesh);
    renderer->SetSharedMaterial(std::move(material));
}

// The layer's mesh for a field at `centre`: the shared one when no piece is in the way, else one of the
// pieces that are clear.
std::shared_ptr<const Mesh> ClearOf(const SceneryLayer& layer, Vector3 centre,
                                    const std::vector<SceneryBox>& keepClear) {
    std::vector<Mesh::Part> kept;
    for (size_t i = 0; i < layer.parts.size(); ++i) {
        // Rooms are stored about the field's centre, while the boxes to keep clear are in world
        // space.
        const SceneryBox room{layer.room[i].low + centre, layer.room[i].high + centre};
        if (std::none_of(keepClear.begin(), keepClear.end(),
                         [&](const SceneryBox& box) { return box.Overlaps(room); }))
            kept.push_back(layer.parts[i]);
    }
    // With nothing to keep clear, every part passes and the shared mesh is used. A field that
    // loses even one part pays for a mesh of its own.
    if (kept.size() == layer.parts.size())
        return layer.whole;
    return Mesh::Combine(kept, layer.name);
}

}  // namespace

// Two boxes overlap when their ranges meet on all three axes. Touching counts: 0 to 2 and 2 to 4
// overlap.
bool SceneryBox::Overlaps(const SceneryBox& other) const {
    return low.x <= other.high.x && other.low.x <= high.x && low.y <= other.high.y && other.low.y <= high.y &&
           low.z <= other.high.z && other.low.z <= high.z;
}

SceneryKit BuildSceneryKit(Color grass) {
    SceneryKit kit;
    kit.ground = Square();
    kit.grass = Paint("Grass", grass, "grass");
    // One sequence runs through the three calls below, so their order is part of the layout.
    Scatter scatter{20240611u};
    Woods(kit, scatter);
    Trackside(kit, scatter);
    Hills(kit, scatter, grass);
    // Merged only once the layers are complete. The parts are kept as well, because ClearOf picks
    // from them.
    for (SceneryLayer& layer : kit.layers)
        layer.whole = Mesh::Combine(layer.parts, layer.name);
    return kit;
}

std::vector<SceneryBox> CourseSpace(const levels::CourseHandles& course) {
    // Beside the road: half the widest road, the follow camera's swing and the side view over jumps.
    constexpr float kBeside = 40;
    // Above the road: the camera, and a car's flight over a kicker.
    constexpr float kAbove = 30;
    // Below: all the way down, to the ground and past it.
    constexpr float kBelow = 2000;
    std::vector<Vector3> points;
    if (course.startPoint)
        points.push_back(course.startPoint->transform().Position());
    for (const auto& point : course.autopilotPath)
        points.push_back({point.position.x(), point.position.y(), point.position.z()});
    std::vector<SceneryBox> space;
    // One box for each point and the next. The last point pairs with itself, so a lone point still
    // gets its box, and no points give no boxes. From (0, 5, 0) to (0, 8, 100) the box spans x -40
    // to 40, y -1995 to 38 and z -40 to 140.
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector3 a = points[i], b = points[std::min(i + 1, points.size() - 1)];
        space.push_back(
            {{std::min(a.x, b.x) - kBeside, std::min(a.y, b.y) - kBelow, std::min(a.z, b.z) - kBeside},
             {std::max(a.x, b.x) + kBeside, std::max(a.y, b.y) + kAbove, std::max(a.z, b.z) + kBeside}});
    }
    return space;
}

GameObject* PlaceScenery(const SceneryKit& kit, GameObject* parent, Vector3 centre, float size,
                         const std::vector<SceneryBox>& keepClear) {
    GameObject* scenery = GameObject::Create("Scenery", parent);
    scenery->transform().SetPosition(centre);
    GameObject* ground = GameObject::Create("Ground", scenery);
    ground->transform().SetLocalPosition({});
    // Only the ground follows the size. The woods and hills keep the reach they were scattered
    // with, so a smaller field would leave trees standing beyond its grass.
    ground->transform().SetLocalScale({size, 1, size});
    auto* renderer = ground->AddComponent<engine::Renderer>();
    renderer->mesh = kit.ground;
    renderer->SetSharedMaterial(kit.grass);
    for (const SceneryLayer& layer : kit.layers)
        Draw(layer.name, scenery, ClearOf(layer, centre, keepClear), layer.material);
    return scenery;
}

}  // namespace scenes::gameplay_scene
