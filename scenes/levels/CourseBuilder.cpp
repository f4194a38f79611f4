/*
 * Turns a course's plain data into a tree of game objects under one root and returns handles to
 * the parts that later play needs. Builder does this in one pass: it creates the root asleep, runs
 * the build steps in a fixed order, then wakes it. Distances along the road become frames through
 * the centre line, and adding the course's origin to a frame's offset gives a world position.
 * Costly drawn-only meshes and the road decks are queued as callbacks on the root and made when it
 * is first shown, while trigger volumes and box colliders get their shapes at once.
 */
#include "scenes/levels/CourseBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/PortableMath.h"
#include "engine/physics/Collider.h"
#include "scenes/levels/CentreLine.h"
#include "scenes/levels/ContentOnFirstShow.h"
#include "scenes/levels/CoursePath.h"

namespace scenes::levels {

using engine::BoxCollider;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Quaternion;
using engine::Renderer;
using engine::Vector3;

namespace {

// Measured straight down from the road surface, so a thicker deck grows downwards and leaves the
// driving height alone.
constexpr float kDeckThickness = 1.2f;
// Trigger volumes across the road reach a little past its edges and well above a car's roof, and start
// below the surface so a car bouncing on its suspension stays inside.
constexpr float kTriggerOverhang = 1;
constexpr float kTriggerHeight = 6;
// Together with the height, this makes a trigger span from 1 below the surface to 5 above it.
constexpr float kTriggerBelow = 1;
// A slab deep enough that no falling car passes through it between two physics steps.
constexpr float kFallVolumeThickness = 300;
// Height of the ramp area's barrier arm above the road, and so of the point it turns about.
constexpr float kBarrierPivotHeight = 1;
// Jump zones reach below the lowest part of a take-off or landing and over the top of any flight.
constexpr float kJumpZoneHeight = 24;
constexpr float kJumpZoneBelow = 8;
// The run-up and run-out bound how far a jump zone reaches before the lip and past the landing;
// BuildJumpZones also clips both to the road.
constexpr float kJumpZoneRunUp = 40;
constexpr float kJumpZoneRunOut = 20;

// Makes a new material at each call, so two palette entries of the same colour can still be
// changed apart. Left out, the texture name is empty and the emission black.
std::shared_ptr<Material> MakeMaterial(std::string name, engine::Color color, std::string texture = {},
                                       engine::Color emission = engine::Color::Black()) {
    auto material = Material::Make(std::move(name), color);
    material->texture = std::move(texture);
    material->emissionColor = emission;
    return material;
}

// Indices count from zero but names from one: index 0 of "Checkpoint" gives "Checkpoint_1".
std::string Numbered(const std::string& name, size_t index) {
    return name + "_" + std::to_string(index + 1);
}

// Position and rotation are in world space whatever the parent is, so callers add the course's
// origin first and need not undo the parent's pose.
GameObject* Create(const std::string& name, GameObject* parent, Vector3 position,
                   Quaternion rotation = Quaternion::Identity()) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetPositionAndRotation(position, rotation);
    return object;
}

}  // namespace

// Adds a renderer, so call it once per object. The mesh may be null when it is filled in later;
// the material is shared, not copied, so changing it shows on each object drawn with it.
void Draw(GameObject& object, std::shared_ptr<const Mesh> mesh, const std::shared_ptr<Material>& material) {
    auto* renderer = object.AddComponent<Renderer>();
    renderer->mesh = std::move(mesh);
    renderer->SetSharedMaterial(material);
}

namespace {

// The order of the tests matters: a narrow segment is drawn as a bridge whatever its profile, and
// the profile is looked at only after that. Smooth rises and drops look like plain track.
std::shared_ptr<Material> DeckMaterial(const Segment& segment, const Palette& palette) {
    if (segment.type == SegmentType::Narrow)
        return palette.bridge;
    if (segment.profile == Profile::Kicker)
        return palette.kicker;
    if (segment.profile == Profile::Landing)
        return palette.landing;
    return palette.track;
}

// A trigger box standing on the road: `length` along it, the road's width and a little more across.
void AddRoadTrigger(GameObject& object, float width, float length) {
    // The box follows the object's own axes, so the object must already face along the road. It
    // stays straight where the road bends.
    auto* box = object.AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {width + 2 * kTriggerOverhang, kTriggerHeight, length};
    // Centre at 6 / 2 - 1 = 2 with a half height of 3, which gives the span from -1 to 5 about the
    // surface.
    box->center = {0, kTriggerHeight / 2 - kTriggerBelow, 0};
}

// Four corners going round a face; the winding is chosen so the face looks outwards.
void AddQuad(Mesh& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward) {
    // Only the sign of the dot product with `outward` is used, so a rough outward direction will
    // do. Corners (0,0,0), (1,0,0), (1,0,1) give a normal of (0,-1,0); for a top face that is
    // against `outward`, so the quad is turned over.
    Vector3 normal = Vector3::Cross(b - a, c - a);
    if (Vector3::Dot(normal, outward) < 0) {
        // Swapping the second and fourth corners walks the same ring the other way, which keeps
        // the shape and reverses the winding to match the flipped normal.
        std::swap(b, d);
        normal = -normal;
    }
    // Read before the corners are appended, so it is the index of this quad's first corner. Quads
    // share no vertices, which keeps each face flat-shaded with hard edges.
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (Vector3 corner : {a, b, c, d}) {
        mesh.vertices.push_back(corner);
        mesh.normals.push_back(normal.Normalized());
    }
    // Each quad shows the whole texture square once, so on a deck the pattern repeats per sampled
    // span and not per metre.
    mesh.uvs.insert(mesh.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Two triangles split along the diagonal from the first corner to the third, both in the
    // ring's winding.
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The deck of one segment: top, sides, underside and end caps, in the course's frame.
std::shared_ptr<Mesh> DeckMesh(const std::vector<TrackFrame>& frames, const std::string& name) {
    // Needs at least one frame, since the caps read the first and the last. Three frames give two
    // spans of four quads and two caps: 10 quads, 40 vertices.
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    // Vertical rather than square to the surface, so on a slope the sides still hang straight down
    // and neighbouring decks meet without a wedge between them.
    const Vector3 down{0, -kDeckThickness, 0};
    auto left = [](const TrackFrame& f) { return f.Offset(-f.width / 2, 0); };
    auto right = [](const TrackFrame& f) { return f.Offset(f.width / 2, 0); };
    // Written as k + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // list.
    for (size_t k = 0; k + 1 < frames.size(); ++k) {
        const TrackFrame& a = frames[k];
        const TrackFrame& b = frames[k + 1];
        Vector3 la = left(a), ra = right(a), lb = left(b), rb = right(b);
        AddQuad(*mesh, la, ra, rb, lb, Vector3::Up());
        // The right of the span's first frame serves for both ends: over a short piece of a turn
        // it still points to the outer side, and AddQuad needs no more than that.
        AddQuad(*mesh, ra, ra + down, rb + down, rb, a.Right());
        AddQuad(*mesh, la, lb, lb + down, la + down, -a.Right());
        AddQuad(*mesh, la + down, lb + down, rb + down, ra + down, -Vector3::Up());
    }
    const TrackFrame& first = frames.front();
    const TrackFrame& last = frames.back();
    // Both ends are closed because a deck beside a gap shows its end face to the driver.
    AddQuad(*mesh, left(first), right(first), right(first) + down, left(first) + down, -first.Forward());
    AddQuad(*mesh, left(last), right(last), right(last) + down, left(last) + down, last.Forward());
    return mesh;
}

std::shared_ptr<const Mesh> Boxes(const std::vector<std::pair<Vector3, Vector3>>& centresAndSizes,
                                  const std::string& name) {
    // The boxes are merged into one mesh so that a prop of several pieces needs a single renderer.
    // They stay unrotated, each centred on its given point.
    std::vector<Mesh::Part> parts;
    for (const auto& [centre, size] : centresAndSizes)
        parts.push_back({Mesh::Box(size), centre, Quaternion::Identity()});
    return Mesh::Combine(parts, name);
}

// An arch over a road of this width: two posts on broad feet and a low curve between them, so a
// gate reads as a gate from far down the road.
std::shared_ptr<const Mesh> GateMesh(float width, const std::string& name) {
    constexpr int kCurvePieces = 8;
    constexpr float kPostHeight = 5.5f, kRise = 1.8f;
    // Keeps the feet off the road: for a width of 10 the posts stand at 5.6, and a foot 1.1 wide
    // begins at 5.05, just past the road's edge at 5.
    const float x = width / 2 + 0.6f;
    std::vector<Mesh::Part> parts;
    for (const float side : {-x, x}) {
        parts.push_back(
            {Mesh::Box({0.6f, kPostHeight, 0.6f}), {side, kPostHeight / 2, 0}, Quaternion::Identity()});
        parts.push_back({Mesh::Box({1.1f, 0.5f, 1.1f}), {side, 0.25f, 0}, Quaternion::Identity()});
    }
    const auto curveAt = [&](int piece) {
        // Walks half an ellipse from the right post over to the left one. Piece 0 is at (x, 5.5),
        // piece 4 at the crown (0, 7.3) and piece 8 at (-x, 5.5).
        const float angle = std::numbers::pi_v<float> * static_cast<float>(piece) / kCurvePieces;
        return Vector3{x * engine::math::Cos(angle), kPostHeight + kRise * engine::math::Sin(angle), 0};
    };
    for (int piece = 0; piece < kCurvePieces; ++piece) {
        const Vector3 a = curveAt(piece), b = curveAt(piece + 1);
        const Vector3 step = b - a;
        // Atan2 gives radians and Euler takes degrees, hence the division. The steps run towards
        // negative x, but a box looks the same turned by half a turn.
        const float tilt = engine::math::Atan2(step.y, step.x) / engine::kDegToRad;
        // The extra 0.3 of length makes neighbouring pieces overlap, so no notch opens on the
        // outside of the curve where they meet at an angle.
        parts.push_back(
            {Mesh::Box({step.Length() + 0.3f, 0.6f, 0.6f}), (a + b) * 0.5f, Quaternion::Euler(0, 0, tilt)});
    }
    return Mesh::Combine(parts, name);
}

std::shared_ptr<const Mesh> SparksMesh(const std::string& name) {
    std::vector<Mesh::Part> parts;
    // One small sphere serves for all nine sparks; only their places differ.
    auto spark = Mesh::Sphere(0.35f, 8);
    for (int i = 0; i < 9; ++i) {
        // Nine steps of 40 degrees close a full circle, and the lift runs 0, 1, 2 over and over,
        // so the ring is ragged and not flat.
        float angle = static_cast<float>(i) * 40 * engine::kDegToRad;
        float lift = static_cast<float>(i % 3);
        parts.push_back({spark,
                         {2.5f * engine::math::Cos(angle), lift, 2.5f * engine::math::Sin(angle)},
                         Quaternion::Identity()});
    }
    return Mesh::Combine(parts, name);
}

// ---- the builder --------------------------------------------------------------------------------

class Builder {
  public:
    // Keeps references to the course and the options, so both must outlive the builder. Without a
    // palette in the options it makes a default one of its own.
    Builder(const Course& course, const BuildOptions& options)
        : course_(course),
          line_(course),
          options_(options),
          palette_(options.palette ? options.palette : DefaultPalette()),
          origin_(CourseRootPosition(course)) {}

    // Meant to run once per builder, since the handles pile up in a member and a second run would
    // add to the first. The steps share root_, origin_, line_ and handles_.
    CourseHandles Build() {
        handles_.ramp = course_.ramp;
        handles_.palette = palette_;
        // Built inactive and woken at the end, so no collider registers before its shape is set.
        root_ = GameObject::Create("Ramp_" + TwoDigits(course_.ramp), options_.parent);
        root_->SetActive(false);
        root_->transform().SetPositionAndRotation(origin_, Quaternion::Identity());
        handles_.root = root_;
        // Must come before the steps, because DrawWhenShown uses it, and before BuildTrack adds
        // its own first-show work to the root, so that these meshes are made ahead of the decks.
        meshesWhenShown_.emplace(*root_);

        BuildStart();  // first, so the start point is child 0
        BuildTrack();
        BuildRampArea();
        BuildCheckpoints();
        BuildCoins();
        BuildMagnets();
        BuildItems();
        BuildProps();
        BuildDoors();
        BuildBrakeZones();
        BuildJumpZones();
        BuildEnd();
        BuildEndCutSceneZone();
        handles_.fallVolume = AddFallVolume(root_, origin_, line_, course_.fallVolume);
        handles_.autopilotPath = AutopilotPath(course_, origin_);

        // Waking the root lets its components and children wake with their shapes already set. If
        // its parent is active too, this is also the first show, and the queued meshes are made
        // here.
        root_->SetActive(true);
        // A ramp area hung under some other parent does not wake with the root, so it is switched
        // on by itself, again only after everything is built.
        if (GameObject* area = handles_.rampArea.area.Get(); area != nullptr && !area->IsChildOf(*root_))
            area->SetActive(true);
        return handles_;
    }

  private:
    // Adding is enough because the root is placed without rotation or scaling of its own here.
    Vector3 World(Vector3 local) const { return origin_ + local; }

    // For a drawn-only part of the course whose mesh is dear to make: made when the course is first
    // shown, so hidden courses do without.
    void DrawWhenShown(GameObject& object, MeshMaker make, const std::shared_ptr<Material>& material) {
        // The renderer goes on now with no mesh, because the queued work looks it up on the object
        // later. `make` can run long after the builder is gone, so it must capture its values by
        // copy.
        Draw(object, nullptr, material);
        meshesWhenShown_->Add(object, std::move(make));
    }

    GameObject* OnRoad(const std::string& name, GameObject* parent, const TrackFrame& frame, float right = 0,
                       float up = 0) {
        // Takes the pose from the road frame and not from the parent. A child meant to sit on its
        // parent is therefore given the same frame and the same offsets again.
        return Create(name, parent, World(frame.Offset(right, up)), frame.Facing());
    }

    void BuildStart() {
        TrackFrame frame = line_.At(course_.startAt);
        // Raised above the surface so that a vehicle set down here does not start inside the road.
        handles_.startPoint = OnRoad("StartPoint", root_, frame, 0, kPlacementHeight);
        // A stripe 0.05 thick centred at 0.03 begins 0.005 above the deck, so the two surfaces do
        // not flicker through each other.
        GameObject* stripe = OnRoad("StartLine", root_, frame, 0, 0.03f);
        Draw(*stripe, Mesh::Box({frame.width, 0.05f, 1.2f}, "StartLine"), palette_->startLine);
    }

    void BuildTrack() {
        handles_.track = BuildRoadPieces(root_, origin_, course_.segments, line_, *palette_);
    }

    void BuildRampArea() {
        const RampArea& planned = course_.rampArea;
        // The options may hang the area under an object outside the course; the rest of the
        // barrier stays on the course's root either way.
        GameObject* parent = options_.rampAreaParent != nullptr ? options_.rampAreaParent : root_;
        // The trigger is centred on its object, so the frame is taken halfway: from 10 to 50 gives
        // a box 40 long standing at 30.
        TrackFrame middle = line_.At((planned.from + planned.to) / 2);
        GameObject* area = OnRoad("RampArea_" + TwoDigits(course_.ramp), parent, middle);
        // An outside parent may be active already, so the sleeping root cannot hold the area back.
        // It is put to sleep itself until Build wakes it, and its collider gets its size first.
        if (parent != root_)
            area->SetActive(false);
        AddRoadTrigger(*area, middle.width, planned.to - planned.from);
        // A padlock beside the road where the area begins, at a driver's eye height, facing the driver:
        // it reads as the ramp's lock and stays out of the view down the course.
        TrackFrame entrance = line_.At(planned.from);
        GameObject* marker = Create(
            "LockMarker", area, World(entrance.Offset(entrance.width / 2 + 1.2f, 1.8f)), entrance.Facing());
        Draw(*marker,
             Boxes({{{0, 0, 0}, {1.1f, 0.9f, 0.25f}},
                    {{-0.38f, 0.7f, 0}, {0.16f, 0.6f, 0.16f}},
                    {{0.38f, 0.7f, 0}, {0.16f, 0.6f, 0.16f}},
                    {{0, 1.0f, 0}, {0.92f, 0.16f, 0.16f}}},
                   "LockMarker"),
             palette_->markerUnlocked);

        TrackFrame at = line_.At(planned.barrierAt);
        // For a road 10 wide the arm is 10.8 long and its pivot lies 5.4 left of the centre line,
        // so it sticks out 0.4 past each edge.
        float reach = at.width + 0.8f;
        GameObject* mount = OnRoad("BarrierMount", root_, at, -reach / 2, kBarrierPivotHeight);
        // Placed from the road and not from the mount, whose origin is at pivot height. A post 1.2
        // tall centred at 0.6 stands on the surface.
        GameObject* post = Create("BarrierPost", mount, World(at.Offset(-reach / 2, 0.6f)), at.Facing());
        Draw(*post, Mesh::Box({0.4f, 1.2f, 0.4f}, "BarrierPost"), palette_->post);
        // Sits exactly on the mount, so turning it swings the arm about the road's left edge.
        GameObject* barrier = Create("Barrier", mount, mount->transform().Position(), at.Facing());
        // Local angles, measured from the mount's facing along the road; the same holds for the
        // open pose passed on in the handles.
        barrier->transform().SetLocalEulerAngles(planned.closed);
        // The arm reaches from its pivot at the left edge across the road.
        DrawWhenShown(
            *barrier,
            [reach] {
                return Boxes({{{reach / 2, 0, 0}, {reach, 0.35f, 0.35f}}}, "BarrierArm");
            },
            palette_->barrier);
        // The collider does not wait for the drawn mesh: it has its shape before the course wakes.
        // Its centre is half the reach out, since the object's origin is the pivot.
        auto* arm = barrier->AddComponent<BoxCollider>();
        arm->size = {reach, 0.5f, 0.5f};
        arm->center = {reach / 2, 0, 0};

        handles_.rampArea = {area, barrier, marker, planned.closed, planned.open};
    }

    void BuildCheckpoints() {
        for (size_t i = 0; i < course_.checkpoints.size(); ++i) {
            const Checkpoint& planned = course_.checkpoints[i];
            TrackFrame frame = line_.At(planned.at);
            // The trigger spans the road and the arch hangs under it, while the spawn point is a
            // child of the root, because it can lie at quite another distance along the road.
            GameObject* trigger = OnRoad(Numbered("Checkpoint", i), root_, frame);
            AddRoadTrigger(*trigger, frame.width, 3);
            GameObject* gate = OnRoad("Gate", trigger, frame);
            DrawWhenShown(
                *gate, [width = frame.width] { return GateMesh(width, "CheckpointGate"); },
                palette_->checkpoint);
            TrackFrame spawn = line_.At(planned.spawnAt);
            GameObject* spawnPoint = OnRoad(Numbered("SpawnPoint", i), root_, spawn, 0, kPlacementHeight);
            handles_.checkpoints.push_back({trigger, spawnPoint});
        }
    }

    // All coins share a single disc mesh and one material. Handles are stored in the course's
    // order, and the coins that lead a row are listed a second time in rowLeads.
    void BuildCoins() {
        // A disc standing upright, facing along the road.
        auto disc =
            Mesh::Combine({{Mesh::Cylinder(0.6f, 0.15f, 20), {}, Quaternion::Euler(90, 0, 0)}}, "Coin");
        // Half a turn a second about the vertical, turned by the window as it draws.
        disc->spinDegreesPerSecond = 180;
        GameObject* coins = Create("Coins", root_, origin_);
        for (const Coin& planned : course_.coins) {
            TrackFrame frame = line_.At(planned.at);
            GameObject* coin = OnRoad("Coin", coins, frame, planned.offset, planned.height);
            coin->SetTag("Coin");
            // The disc is a child of its own, so its spin leaves the trigger's pose alone.
            Draw(*OnRoad("Disc", coin, frame, planned.offset, planned.height), disc, palette_->coin);
            // The trigger's radius of 1 is larger than the drawn disc's 0.6, so a car that passes
            // close by still collects the coin.
            auto* sphere = coin->AddComponent<engine::SphereCollider>();
            sphere->isTrigger = true;
            sphere->radius = 1;
            handles_.coins.emplace_back(coin);
            if (planned.leadsRow)
                handles_.rowLeads.emplace_back(coin);
        }
    }

    void BuildMagnets() {
        auto horseshoe = Boxes({{{-0.45f, 0.1f, 0}, {0.3f, 1.0f, 0.3f}},
                                {{0.45f, 0.1f, 0}, {0.3f, 1.0f, 0.3f}},
                                {{0, -0.45f, 0}, {1.2f, 0.3f, 0.3f}}},
                               "Magnet");
        for (size_t i = 0; i < course_.magnets.size(); ++i) {
            const Magnet& planned = course_.magnets[i];
            GameObject* magnet =
                OnRoad(Numbered("Magnet", i), root_, line_.At(planned.at), planned.offset, planned.height);
            // Only this kind carries the tag that an item picker looks for; the other kind is told
            // apart by the kind stored in its handle.
            if (planned.kind == MagnetKind::Tagged)
                magnet->SetTag("Magnet");
            Draw(*magnet, horseshoe, palette_->magnet);
            auto* sphere = magnet->AddComponent<engine::SphereCollider>();
            sphere->isTrigger = true;
            sphere->radius = 1.5f;
            handles_.magnets.push_back({magnet, planned.kind});
        }
    }

    void BuildItems() {
        auto chest = Boxes({{{0, 0, 0}, {1.2f, 0.7f, 0.8f}}, {{0, 0.45f, 0}, {1.25f, 0.2f, 0.85f}}}, "Chest");
        GameObject* chests = Create("Chests", root_, origin_);
        // The common parent is handed out as well as the single items, so the chests can be
        // reached as a group.
        handles_.chests = chests;
        for (const Item& planned : course_.items) {
            GameObject* item = OnRoad("Chest", chests, line_.At(planned.at), planned.offset, planned.height);
            Draw(*item, chest, palette_->chest);
            auto* box = item->AddComponent<BoxCollider>();
            box->isTrigger = true;
            // A little larger than the drawn chest on each axis, so a near touch counts as a hit.
            box->size = {1.6f, 1.4f, 1.2f};
            handles_.items.emplace_back(item);
        }
    }

    // A board facing the oncoming car, on a post down to its foot.
    GameObject* Board(const std::string& name, GameObject* parent, const TrackFrame& frame,
                      const Prop& planned, const std::shared_ptr<Material>& face) {
        // The origin is the foot of the sign and not the middle of its face, so `height` in the
        // course data raises the whole sign.
        GameObject* board = OnRoad(name, parent, frame, planned.offset, planned.height);
        DrawWhenShown(
            *board,
            [name, tall = planned.tall, width = planned.width] {
                // Leaves 1 below the face for the post: a face 4 tall is centred at 3 and spans
                // from 1 to 5.
                return Boxes({{{0, tall / 2 + 1, 0}, {width, tall, 0.3f}}}, name);
            },
            face);
        // A separate object because it has a material of its own. It stands 0.3 further along the
        // road than the face, so it is behind it for an oncoming car.
        GameObject* post = OnRoad("Post", board, frame, planned.offset, planned.height);
        DrawWhenShown(
            *post,
            [] {
                return Boxes({{{0, 0.5f, 0.3f}, {0.3f, 1, 0.3f}}}, "BoardPost");
            },
            palette_->post);
        return board;
    }

    // A solid block standing on its foot: `width` across, `tall` high, `depth` along the road.
    GameObject* Obstacle(const std::string& name, GameObject* parent, const TrackFrame& frame,
                         const Prop& planned, float depth) {
        // The origin is at the foot, and both the mesh and the collider are lifted by half the
        // height. Scaling or turning the block therefore keeps it standing on the same spot.
        GameObject* block = OnRoad(name, parent, frame, planned.offset, planned.height);
        Vector3 size{planned.width, planned.tall, depth};
        DrawWhenShown(
            *block,
            [name, size] {
                return Boxes({{{0, size.y / 2, 0}, size}}, name);
            },
            palette_->obstacle);
        auto* box = block->AddComponent<BoxCollider>();
        // Uses the same size as the drawn box; keep the two in step when changing either.
        box->size = size;
        box->center = {0, planned.tall / 2, 0};
        return block;
    }

    // A person is a body and a head; a few rows of them stand on the crowd's stand.
    std::shared_ptr<const Mesh> Spectators(float width) const {
        std::vector<Mesh::Part> parts;
        auto body = Mesh::Box({0.5f, 1.1f, 0.35f});
        auto head = Mesh::Sphere(0.22f, 8);
        for (int row = 0; row < 2; ++row) {
            // A stand 6 wide gives places from -2.5 to 2.5 in steps of 0.9, which is six to a row.
            // A width under 1 gives nobody.
            for (float x = -width / 2 + 0.5f; x <= width / 2 - 0.5f; x += 0.9f) {
                // The first row stands at height 1, the top of the stand that BuildProp draws. The
                // second is 0.5 higher, 0.6 further back and shifted 0.3 sideways, so its heads
                // show between those in front.
                Vector3 foot{x + 0.3f * static_cast<float>(row), 1.0f + 0.5f * static_cast<float>(row),
                             0.6f * static_cast<float>(row)};
                // The body is 1.1 tall, so its centre goes 0.55 above the feet; the head's centre
                // at 1.35 leaves its lower edge just over the body.
                parts.push_back({body, foot + Vector3{0, 0.55f, 0}, Quaternion::Identity()});
                parts.push_back({head, foot + Vector3{0, 1.35f, 0}, Quaternion::Identity()});
            }
        }
        return Mesh::Combine(parts, "Spectators");
    }

    // A trigger across the road where the car sets a prop off.
    GameObject* RoadTrigger(const std::string& name, GameObject* parent, float at) {
        // The frame is taken afresh at the trigger's own distance, which may be far from the prop
        // it sets off and may have another road width.
        TrackFrame frame = line_.At(at);
        GameObject* trigger = OnRoad(name, parent, frame);
        AddRoadTrigger(*trigger, frame.width, 4);
        return trigger;
    }

    // A level sheet from under `at` to under `to`, its centre `offset` to the right of the road.
    GameObject* Water(GameObject* parent, const Prop& planned) {
        TrackFrame from = line_.At(planned.at), to = line_.At(planned.to);
        Vector3 start = from.Offset(planned.offset, planned.height);
        Vector3 end = to.Offset(planned.offset, 0);
        // Takes the height from the start only, so the sheet stays level even if the road climbs
        // or falls before `to`.
        end.y = start.y;
        Vector3 along = end - start;
        // Measured from the z axis towards x, so a run of (10, 0, 10) gives 45 degrees. The sheet
        // is one straight box and does not follow bends in between.
        float yaw = engine::math::Atan2(along.x, along.z) / engine::kDegToRad;
        GameObject* water =
            Create("Water", parent, World((start + end) * 0.5f), Quaternion::Euler(0, yaw, 0));
        // Half a width is added to the length, a quarter at each end: a sheet 20 wide between
        // points 100 apart is 110 long and reaches 5 past both.
        Draw(*water, Mesh::Box({planned.width, 0.2f, along.Length() + planned.width / 2}, "Water"),
             palette_->water);
        return water;
    }

    // The trigger at `at`, and over it a hidden circuit whose plane flies round at `radius`.
    void Plane(GameObject* parent, const Prop& planned, PropHandles& prop) {
        GameObject* trigger = RoadTrigger("PlaneTrigger", parent, planned.at);
        // Lifted straight up from the centre line, so the circle is level whatever the slope
        // below.
        Vector3 centre = World(line_.At(planned.at).position) + Vector3{0, planned.height, 0};
        GameObject* circuit = Create("PlaneCircuit", trigger, centre);
        // Set out from the circuit's centre by the radius, so turning the circuit about the
        // vertical carries the plane round the circle. Its length lies along z, across that
        // radius, and so along the path.
        GameObject* plane = Create("Plane", circuit, centre + Vector3{planned.radius, 0, 0});
        Draw(*plane,
             Boxes({{{0, 0, 0}, {1.6f, 1.6f, 9}},
                    {{0, 0.2f, 0.5f}, {12, 0.3f, 2}},
                    {{0, 0.3f, -3.8f}, {4, 0.25f, 1.2f}},
                    {{0, 1.2f, -3.8f}, {0.25f, 1.8f, 1.2f}}},
                   "Plane"),
             palette_->plane);
        // Only the circuit sleeps. The trigger above it in the tree stays awake, so that the car
        // can still set it off.
        circuit->SetActive(false);
        prop.object = trigger;
        prop.part = circuit;
        prop.rate = planned.rate;
    }

    // Posts built at the row's start, with a marker at each place along the row for them to go to.
    void Bollards(GameObject* parent, const Prop& planned, PropHandles& prop) {
        TrackFrame first = line_.At(planned.at);
        GameObject* row = OnRoad("Bollards", parent, first, planned.offset, planned.height);
        auto post =
            Boxes({{{0, planned.tall / 2, 0}, {planned.width, planned.tall, planned.width}}}, "Bollard");
        // Both ends count: from 100 to 120 every 6 gives 100, 106, 112 and 118, so four posts.
        // `every` must be above zero, or `at` would never pass `to`.
        for (float at = planned.at; at <= planned.to; at += planned.every) {
            // One spot and one post are added per turn of the loop, so the two lists match by
            // index: post n belongs at spot n.
            prop.spots.emplace_back(OnRoad("Spot", row, line_.At(at), planned.offset, planned.height));
            // Uses the first frame for all of them, so the posts start stacked in one place and
            // only the spots are spread along the row.
            GameObject* bollard = OnRoad("Bollard", row, first, planned.offset, planned.height);
            Draw(*bollard, post, palette_->post);
            auto* box = bollard->AddComponent<BoxCollider>();
            box->size = {planned.width, planned.tall, planned.width};
            box->center = {0, planned.tall / 2, 0};
            prop.posts.emplace_back(bollard);
        }
        prop.object = row;
    }

    // A deck beside the road, lying along it, that turns about its middle.
    void SwingBridge(GameObject* parent, const TrackFrame& frame, const Prop& planned, PropHandles& prop) {
        GameObject* bridge = OnRoad("SwingBridge", parent, frame, planned.offset, planned.height);
        // The deck is a child at the same place, so it can turn about its middle while the bridge
        // object above it keeps the resting direction.
        GameObject* deck = OnRoad("Deck", bridge, frame, planned.offset, planned.height);
        // The planned width runs along z, which is along the road, because the bridge lies beside
        // it; across, the deck is a fixed 3.
        Vector3 size{3, planned.tall, planned.width};
        DrawWhenShown(
            *deck,
            [size] {
                return Boxes({{{0, size.y / 2, 0}, size}}, "SwingBridgeDeck");
            },
            palette_->bridge);
        auto* box = deck->AddComponent<BoxCollider>();
        box->size = size;
        box->center = {0, planned.tall / 2, 0};
        prop.object = bridge;
        prop.part = deck;
        // Hangs from the props' parent and not from the bridge, so it stays across the road while
        // the deck turns.
        prop.trigger = RoadTrigger("BridgeTrigger", parent, planned.triggerAt);
        prop.angle = planned.angle;
        prop.seconds = planned.seconds;
    }

    GameObject* Diamond(GameObject* parent, const TrackFrame& frame, const Prop& planned) {
        GameObject* diamond = OnRoad("Diamond", parent, frame, planned.offset, planned.height);
        Draw(*diamond, Mesh::Sphere(0.5f, 4, "Diamond"), palette_->diamond);
        auto* sphere = diamond->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        // Twice the drawn radius of 0.5, for an easy pick-up.
        sphere->radius = 1;
        return diamond;
    }

    // Fills in only the handle fields that the prop's kind uses; the rest keep their defaults, so
    // readers must look at `kind` first.
    PropHandles BuildProp(const Prop& planned, GameObject* props) {
        TrackFrame frame = line_.At(planned.at);
        PropHandles prop;
        prop.kind = planned.kind;
        switch (planned.kind) {
            case PropKind::Screen:
                // The scrolling screen is known by this name.
                prop.object = Board("Screen", props, frame, planned, palette_->screen);
                break;
            case PropKind::Arrow:
                prop.object = Board("ArrowSign", props, frame, planned, palette_->arrow);
                break;
            case PropKind::Rotator:
                prop.object = Obstacle("RotatingObstacle", props, frame, planned, 0.8f);
                prop.rate = planned.rate;
                break;
            case PropKind::Slider: {
                // The width is passed as the depth too, which makes the sliding block square on
                // the ground.
                GameObject* block = Obstacle("SlidingObstacle", props, frame, planned, planned.width);
                prop.object = block;
                // The far end rides with the block, so the block never comes within stopping reach of it
                // and slides to and fro for the whole level.
                prop.farEnd = OnRoad("FarEnd", block, line_.At(planned.at + planned.length), planned.offset,
                                     planned.height);
                prop.seconds = planned.seconds;
                break;
            }
            case PropKind::Crowd: {
                GameObject* stand = OnRoad("Crowd", props, frame, planned.offset, planned.height);
                Draw(*stand, Boxes({{{0, 0.5f, 0.3f}, {planned.width, 1, 2.4f}}}, "CrowdStand"),
                     palette_->post);
                prop.object = stand;
                // Handed out as a name and a function, so the people can be created later under
                // whichever parent is given. The mesh is made now and captured by value with its
                // material, so the function works after the builder is gone.
                prop.spectators = {"Spectators", [mesh = Spectators(planned.width),
                                                  material = palette_->crowd](GameObject* parent) {
                                       GameObject* people = GameObject::Create("Spectators", parent);
                                       Draw(*people, mesh, material);
                                       return people;
                                   }};
                break;
            }
            case PropKind::Water:
                prop.object = Water(props, planned);
                prop.speed = planned.speed;
                break;
            case PropKind::Plane:
                Plane(props, planned, prop);
                break;
            case PropKind::Grower:
                prop.object = Obstacle("GrowingObstacle", props, frame, planned, 1.5f);
                prop.trigger = RoadTrigger("GrowTrigger", props, planned.triggerAt);
                prop.small = planned.small;
                break;
            case PropKind::Popup: {
                // The trigger is made first because the obstacle becomes its child. The obstacle
                // still stands at its own place on the road, since poses are given in world space.
                prop.trigger = RoadTrigger("PopUpTrigger", props, planned.triggerAt);
                GameObject* obstacle = Obstacle("PopUpObstacle", prop.trigger.Get(), frame, planned, 1.5f);
                // Hidden until set off, and only the obstacle: a sleeping trigger could not notice
                // the car.
                obstacle->SetActive(false);
                prop.object = obstacle;
                break;
            }
            case PropKind::Bollards:
                Bollards(props, planned, prop);
                break;
            case PropKind::SwingBridge:
                SwingBridge(props, frame, planned, prop);
                break;
            case PropKind::Diamond:
                prop.object = Diamond(props, frame, planned);
                break;
            case PropKind::Line: {
                GameObject* line = OnRoad("Line", props, frame, planned.offset, planned.height);
                prop.object = line;
                // Nothing is drawn for a line here. It hands over two end markers and their
                // widths, both with the same offset and height from the road.
                prop.lineStart = OnRoad("LineStart", line, frame, planned.offset, planned.height);
                prop.farEnd = OnRoad("LineEnd", line, line_.At(planned.to), planned.offset, planned.height);
                prop.startWidth = planned.startWidth;
                prop.endWidth = planned.endWidth;
                break;
            }
        }
        return prop;
    }

    void BuildProps() {
        GameObject* props = Create("Props", root_, origin_);
        for (const Prop& planned : course_.props)
            handles_.props.push_back(BuildProp(planned, props));
    }

    void BuildDoors() {
        for (size_t i = 0; i < course_.barrierDoors.size(); ++i) {
            const BarrierDoor& planned = course_.barrierDoors[i];
            // The trigger has its own distance along the road, so the door can begin to move
            // before the car reaches it.
            TrackFrame entry = line_.At(planned.triggerAt);
            GameObject* trigger = OnRoad(Numbered("BarrierDoorTrigger", i), root_, entry);
            AddRoadTrigger(*trigger, entry.width, 4);

            TrackFrame at = line_.At(planned.at);
            // A road 10 wide gives a leaf of 10.6 hinged 5.3 left of the centre line, covering 0.3
            // past each edge.
            float reach = at.width + 0.6f;
            GameObject* hinge = OnRoad(Numbered("DoorHinge", i), root_, at, -reach / 2, 0);
            GameObject* post = Create("DoorPost", hinge, World(at.Offset(-reach / 2, 1.6f)), at.Facing());
            Draw(*post, Mesh::Box({0.4f, 3.2f, 0.4f}, "DoorPost"), palette_->post);
            // Shares the hinge's position, so its local rotation swings the leaf about the road's
            // left edge as the ramp area's arm does.
            GameObject* door = Create("BarrierDoor", hinge, hinge->transform().Position(), at.Facing());
            door->transform().SetLocalEulerAngles(planned.closed);
            DrawWhenShown(
                *door,
                [reach] {
                    return Boxes({{{reach / 2, 1.4f, 0}, {reach, 2.8f, 0.3f}}}, "DoorLeaf");
                },
                palette_->barrierDoor);
            auto* leaf = door->AddComponent<BoxCollider>();
            leaf->size = {reach, 2.8f, 0.4f};
            leaf->center = {reach / 2, 1.4f, 0};

            // Stays null in the handle for a door without fireworks, so users of the handle must
            // test it.
            GameObject* fireworks = nullptr;
            if (planned.fireworks) {
                // A child of the root and not of the door, so the sparks hang over the middle of
                // the road and do not swing with the leaf.
                fireworks = OnRoad("Fireworks", root_, at, 0, 9);
                DrawWhenShown(
                    *fireworks, [] { return SparksMesh("Fireworks"); }, palette_->fireworks);
                fireworks->SetActive(false);
            }
            handles_.barrierDoors.push_back(
                {trigger, door, fireworks, planned.closed, planned.open, planned.speed});
        }
    }

    void BuildBrakeZones() {
        for (size_t i = 0; i < course_.brakeZones.size(); ++i) {
            const BrakeZone& planned = course_.brakeZones[i];
            // Taken at the middle because both the trigger and the marking are centred boxes; from
            // 100 to 160 gives a length of 60 placed at 130.
            TrackFrame middle = line_.At((planned.from + planned.to) / 2);
            float length = planned.to - planned.from;
            GameObject* zone = OnRoad(Numbered("BrakeZone", i), root_, middle);
            AddRoadTrigger(*zone, middle.width, length);
            GameObject* marking = OnRoad("Marking", zone, middle, 0, 0.03f);
            // As thick as 0.04 and centred at 0.03, it starts 0.01 above the deck, clear of the
            // road's own surface.
            Draw(*marking, Mesh::Box({middle.width, 0.04f, length}, "BrakeZoneMarking"), palette_->brakeZone);
            handles_.brakeZones.push_back({zone, planned.kind, planned.drag, planned.angularDrag});
        }
    }

    void BuildJumpZones() {
        for (size_t i = 0; i < course_.segments.size(); ++i) {
            if (course_.segments[i].type != SegmentType::Gap)
                continue;
            // From the take-off segment to well past where even a fast car comes down.
            float lip = line_.SegmentStart(static_cast<int>(i));
            float gap = course_.segments[i].length;
            // Starts at the segment before the gap, but at most 40 before the lip. This needs a
            // segment before the gap, so a gap must not come first in the course.
            float from = std::max(line_.SegmentStart(static_cast<int>(i - 1)), lip - kJumpZoneRunUp);
            // With the lip at 200, a gap of 20 and a segment before it that begins at 150, the
            // zone runs from 160 to 260, unless the course ends sooner.
            float to = std::min(line_.Length(), lip + 2 * gap + kJumpZoneRunOut);
            TrackFrame frame = line_.At(lip + gap / 2);
            Vector3 centre =
                line_.At(from).position + (line_.At(to).position - line_.At(from).position) * 0.5f;
            // Numbered by zones made so far and not by segment: gaps at the third and seventh
            // segments give JumpZone_1 and JumpZone_2. The height is that of the gap's middle,
            // while x and z are halfway between the two ends.
            GameObject* zone = Create("JumpZone_" + std::to_string(handles_.jumpZones.size() + 1), root_,
                                      World({centre.x, frame.position.y, centre.z}), frame.Facing());
            auto* box = zone->AddComponent<BoxCollider>();
            box->isTrigger = true;
            box->size = {frame.width + 2 * kTriggerOverhang, kJumpZoneHeight, to - from};
            // Spans from 8 below that height to 16 above it.
            box->center = {0, kJumpZoneHeight / 2 - kJumpZoneBelow, 0};
            handles_.jumpZones.emplace_back(zone);
        }
    }

    void BuildEnd() {
        TrackFrame frame = line_.At(course_.endAt);
        GameObject* end = OnRoad("EndPoint", root_, frame);
        // As long as the drawn pad, so the level's end and what the driver sees of it agree.
        AddRoadTrigger(*end, frame.width, 8);
        GameObject* pad = OnRoad("Pad", end, frame, 0, 0.03f);
        Draw(*pad, Mesh::Box({frame.width, 0.05f, 8}, "EndPad"), palette_->endPoint);
        GameObject* arch = OnRoad("FinishArch", end, frame);
        DrawWhenShown(
            *arch, [width = frame.width] { return GateMesh(width, "FinishArch"); }, palette_->endPoint);
        GameObject* celebration = OnRoad("Celebration", end, frame, 0, 8);
        DrawWhenShown(
            *celebration, [] { return SparksMesh("Celebration"); }, palette_->fireworks);
        // Sleeps under the end point until someone wakes it through the handle; its mesh is queued
        // all the same.
        celebration->SetActive(false);
        handles_.endPoint = end;
        handles_.celebration = celebration;
    }

    void BuildEndCutSceneZone() {
        // Without a planned cut-scene the zone and its seconds keep their defaults in the handles.
        if (!course_.endCutScene)
            return;
        TrackFrame frame = line_.At(course_.endCutScene->at);
        GameObject* zone = OnRoad("CutSceneZone", root_, frame);
        zone->SetTag("ENDCS");
        AddRoadTrigger(*zone, frame.width, 6);
        handles_.endCutSceneZone = zone;
        handles_.endCutSceneSeconds = course_.endCutScene->seconds;
    }

    const Course& course_;
    CentreLine line_;
    const BuildOptions& options_;
    // Shared ownership, because the handles pass the same palette on after the builder is gone.
    std::shared_ptr<const Palette> palette_;
    Vector3 origin_;
    GameObject* root_ = nullptr;
    CourseHandles handles_;
    // Optional because it needs the root, which does not exist until Build creates it.
    std::optional<MeshesOnFirstShow> meshesWhenShown_;
};

}  // namespace

// Builds a fresh set at each call, so courses built without a palette share no materials. Pass one
// palette through the options to share them.
std::shared_ptr<const Palette> DefaultPalette() {
    using engine::Color;
    auto p = std::make_shared<Palette>();
    p->track = MakeMaterial("Track", {0.30f, 0.31f, 0.34f}, "stripes");
    p->kicker = MakeMaterial("Kicker", {0.95f, 0.45f, 0.10f}, "stripes");
    p->landing = MakeMaterial("Landing", {0.20f, 0.62f, 0.30f}, "stripes");
    p->bridge = MakeMaterial("Bridge", {0.55f, 0.38f, 0.22f}, "planks");
    p->startLine = MakeMaterial("StartLine", Color::White(), "checker");
    p->endPoint = MakeMaterial("EndPoint", Color::White(), "checker", {0.3f, 0.3f, 0.3f});
    p->checkpoint = MakeMaterial("Checkpoint", {0.10f, 0.80f, 0.90f}, {}, {0.05f, 0.40f, 0.45f});
    p->coin = MakeMaterial("Coin", {1.00f, 0.80f, 0.15f}, {}, {0.50f, 0.38f, 0.05f});
    // The fourth number is the alpha, so the road shows through the marking.
    p->brakeZone = MakeMaterial("BrakeZone", {1.00f, 0.55f, 0.05f, 0.45f}, "stripes");
    p->fireworks = MakeMaterial("Fireworks", {1.00f, 0.30f, 0.60f}, {}, {1.00f, 0.30f, 0.60f});
    p->barrier = MakeMaterial("Barrier", {0.90f, 0.10f, 0.10f}, "stripes");
    // Starts with the same look as `barrier` but is a material of its own, to be put on in its
    // place.
    p->barrierLocked = MakeMaterial("BarrierLocked", {0.90f, 0.10f, 0.10f}, "stripes");
    p->barrierUnlocked = MakeMaterial("BarrierUnlocked", {0.15f, 0.75f, 0.20f}, "stripes");
    p->barrierDoor = MakeMaterial("BarrierDoor", {0.95f, 0.80f, 0.10f}, "stripes");
    p->post = MakeMaterial("Post", {0.75f, 0.75f, 0.78f});
    p->markerLocked = MakeMaterial("MarkerLocked", {0.90f, 0.15f, 0.15f, 0.55f});
    p->markerUnlocked = MakeMaterial("MarkerUnlocked", {0.15f, 0.85f, 0.25f, 0.55f});
    p->magnet = MakeMaterial("Magnet", {0.85f, 0.10f, 0.12f}, {}, {0.35f, 0.03f, 0.04f});
    p->chest = MakeMaterial("Chest", {0.60f, 0.36f, 0.15f}, "planks");
    p->screen = MakeMaterial("Screen", {0.20f, 0.55f, 1.00f}, "stripes", {0.10f, 0.30f, 0.55f});
    p->arrow = MakeMaterial("Arrow", {1.00f, 0.85f, 0.10f}, "chevron", {0.40f, 0.32f, 0.02f});
    p->obstacle = MakeMaterial("Obstacle", {0.90f, 0.20f, 0.55f}, "stripes");
    p->crowd = MakeMaterial("Crowd", {0.35f, 0.45f, 0.85f});
    p->line = MakeMaterial("Line", {1.00f, 1.00f, 1.00f}, {}, {0.60f, 0.60f, 0.60f});
    p->water = MakeMaterial("Water", {0.15f, 0.45f, 0.75f, 0.85f}, "water");
    p->plane = MakeMaterial("Plane", {0.90f, 0.92f, 0.95f});
    p->diamond = MakeMaterial("Diamond", {0.55f, 0.90f, 1.00f}, {}, {0.25f, 0.45f, 0.55f});
    return p;
}

engine::Vector3 PlotCentre(int ramp) {
    constexpr int kColumns = 5;
    constexpr int kCentreCell = 12;  // of a 5 x 5 grid
    // Ramps outside 1 to 24 are clamped, so they share the first or the last plot.
    int index = std::clamp(ramp, 1, 24) - 1;
    // Steps over the middle cell, which stays free. Ramp 12 has index 11 and cell 11, column -1
    // and row 0; ramp 13 has index 12 but cell 13, column 1 and row 0.
    int cell = index < kCentreCell ? index : index + 1;
    // Subtracting 2 centres the grid on the world's origin: cell 0 is column -2 and row -2.
    float column = static_cast<float>(cell % kColumns - kColumns / 2);
    float row = static_cast<float>(cell / kColumns - kColumns / 2);
    return {column * kPlotSpacing, 0, row * kPlotSpacing};
}

engine::Vector3 CourseRootPosition(const Course& course) {
    return CentredOnPlot(course, PlotCentre(course.ramp));
}

Vector3 CentredOnPlot(const Course& road, Vector3 plotCentre) {
    CentreLine::Bounds bounds = CentreLine(road).SurfaceBounds();
    // Height is left at zero, so centring moves the course sideways only. A road from x = -100 to
    // 500 has its middle at 200, and its root goes 200 to the left of the plot's centre.
    Vector3 middle{(bounds.low.x + bounds.high.x) / 2, 0, (bounds.low.z + bounds.high.z) / 2};
    return plotCentre - middle;
}

GameObject* AddFallVolume(GameObject* root, Vector3 origin, const CentreLine& line,
                          const FallVolume& planned) {
    CentreLine::Bounds bounds = line.SurfaceBounds();
    Vector3 low = bounds.low, high = bounds.high;
    // With the lowest surface at 80 and a depth of 25 the top is at 55; the slab's centre is then
    // at -95 and its underside at -245.
    float top = low.y - planned.depth;
    Vector3 centre{(low.x + high.x) / 2, top - kFallVolumeThickness / 2, (low.z + high.z) / 2};
    GameObject* volume = Create("FallVolume", root, origin + centre);
    auto* box = volume->AddComponent<BoxCollider>();
    box->isTrigger = true;
    // The margin is counted twice since it is added on both sides.
    box->size = {high.x - low.x + 2 * planned.margin, kFallVolumeThickness,
                 high.z - low.z + 2 * planned.margin};
    return volume;
}

CourseHandles BuildCourse(const Course& course, const BuildOptions& options) {
    // The builder lives only for this call. Work left for the first show holds copies or shared
    // pointers, so neither the course nor the options need to stay alive for it.
    return Builder(course, options).Build();
}

std::string TwoDigits(int number) {
    // Pads single digits only: 7 gives "07" and 12 gives "12".
    return (number < 10 ? "0" : "") + std::to_string(number);
}

std::vector<engine::Ref<GameObject>> BuildRoadPieces(GameObject* root, Vector3 origin,
                                                     const std::vector<Segment>& segments,
                                                     const CentreLine& line, const Palette& palette) {
    std::vector<engine::Ref<GameObject>> pieces;
    for (size_t i = 0; i < segments.size(); ++i) {
        if (segments[i].type == SegmentType::Gap)
            continue;
        // Named after the segment and not the piece, so gaps leave holes in the numbering:
        // straight, gap, drop gives Track_01 and Track_03.
        std::string name = "Track_" + TwoDigits(static_cast<int>(i + 1));
        GameObject* piece = Create(name, root, origin);
        Draw(*piece, nullptr, DeckMaterial(segments[i], palette));
        // Added without a mesh, which the callback below supplies together with the renderer's.
        piece->AddComponent<engine::MeshCollider>();
        pieces.emplace_back(piece);
    }
    // The decks are most of a road's memory: made when the road is first shown, before its colliders
    // wake.
    BuildOnFirstShow(*root, [pieces, segments, line] {
        // Counts pieces apart from segments, because gaps have none; both loops must skip the same
        // segments or decks would land on the wrong objects. The lists and the line are captured
        // by copy, as the caller's may be gone by then.
        size_t piece = 0;
        for (size_t i = 0; i < segments.size(); ++i) {
            if (segments[i].type == SegmentType::Gap)
                continue;
            // The counter moves on even when the piece no longer exists, so the pieces after it
            // still match their segments.
            GameObject* object = pieces[piece++].Get();
            if (object == nullptr)
                continue;
            auto mesh = DeckMesh(line.Samples(static_cast<int>(i)), object->name());
            // One mesh serves for drawing and for collision, so the car drives on exactly what is
            // seen.
            object->GetComponent<Renderer>()->mesh = mesh;
            object->GetComponent<engine::MeshCollider>()->mesh = mesh;
        }
    });
    return pieces;
}

// Lets other code use the arch, since GateMesh itself is visible only inside this source file.
std::shared_ptr<const Mesh> RoadGateMesh(float width, const std::string& name) {
    return GateMesh(width, name);
}

}  // namespace scenes::levels
