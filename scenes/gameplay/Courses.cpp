#include "scenes/gameplay/Courses.h"

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rendering.h"
#include "game/cameras/EnableLookAtCamera.h"
#include "game/gameplay/CheckPointsScript.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Respawn.h"
#include "game/gameplay/VehicleParkingScript.h"
#include "game/props/ActivatePlaneAnimation.h"
#include "game/props/AutoRotate.h"
#include "game/props/BreakZone.h"
#include "game/props/HitObjectFun.h"
#include "game/props/Markers.h"
#include "game/props/PlayerBrakeZone.h"
#include "game/props/TextureOffsetMoving.h"
#include "game/props/TextureOffsetMovinggg.h"
#include "game/props/WaterMover.h"
#include "game/props/canAnim.h"
#include "game/props/change_size.h"
#include "game/props/create_line_renderer.h"
#include "game/props/move_towards.h"
#include "game/props/position_asigner.h"
#include "game/props/scaleObject.h"
#include "game/props/spectators_insert.h"
#include "game/rewards/ChestBoxController.h"
#include "game/rewards/CollectingCoins.h"
#include "game/rewards/coinmove.h"
#include "game/rewards/collectAudio.h"
#include "game/rewards/magnet.h"
#include "game/unlock/BarrierDoorScript.h"
#include "game/unlock/RampCheckScript.h"
#include "game/upgrades/PlayerInventory.h"
#include "scenes/assets/Assets.h"
#include "scenes/gameplay/CourseProps.h"
#include "scenes/gameplay/DressingCourse.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/levels/ContentOnFirstShow.h"
#include "scenes/levels/CourseLoader.h"

namespace scenes::gameplay_scene {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

namespace {

// Field round a course: wide enough to reach the fog from anywhere on the road.
constexpr float kFieldSize = 3200;
// The field lies just under the fall volume's top, so a falling car is caught before it lands.
constexpr float kFieldBelowFallTop = 1;

std::shared_ptr<Material> Paint(std::string name, Color colour, std::string texture = {},
                                Vector2 textureScale = {1, 1}) {
    auto material = Material::Make(std::move(name), colour);
    material->texture = std::move(texture);
    material->textureScale = textureScale;
    return material;
}

// Goes through Paint, so texture and scale mean the same as there, then sets the emission colour
// together with its keyword.
std::shared_ptr<Material> Glow(std::string name, Color colour, Color emission, std::string texture = {},
                               Vector2 textureScale = {1, 1}) {
    auto material = Paint(std::move(name), colour, std::move(texture), textureScale);
    material->emissionColor = emission;
    material->EnableKeyword("_EMISSION");
    return material;
}

// The deck meshes come with one texture square per quad. For drawing, the top gets metres along the
// road and 0..1 across it, so road lines, chevrons and hazard stripes run true; the sides and the
// underside get one plain spot of the pattern. The collider keeps the builder's own mesh.
std::shared_ptr<const Mesh> RoadMapped(const Mesh& deck) {
    // Works on a copy: the collider may still hold the original, and the loop reads the old
    // coordinates from it while writing the new ones.
    auto mesh = std::make_shared<Mesh>(deck);
    float along = 0;
    // Relies on each quad owning four vertices in a row.
    for (size_t quad = 0; quad + 3 < mesh->vertices.size(); quad += 4) {
        // A normal with y below 0.5 leans more than 60 degrees from straight up, which picks out
        // sides and undersides. Giving all four corners one coordinate stops the pattern from
        // showing there, and these quads do not advance the distance.
        if (mesh->normals[quad].y < 0.5f) {
            for (size_t k = quad; k < quad + 4; ++k)
                mesh->uvs[k] = {0.3f, 0.3f};
            continue;
        }
        // The two long edges are averaged because they differ in a bend: 3.8 on the inside and 4.2
        // on the outside count as 4 metres.
        const Vector3* v = &mesh->vertices[quad];
        // The corners run left-near, left-far, right-far, right-near: the old u is the step along.
        const float length = (Vector3::Distance(v[0], v[1]) + Vector3::Distance(v[3], v[2])) / 2;
        for (size_t k = quad; k < quad + 4; ++k) {
            const Vector2 old = deck.uvs[k];
            // Swaps the axes: the old v runs across and the old u becomes metres along. With 12
            // metres behind it, a quad 4 long gets 12 at its near corners and 16 at its far ones.
            mesh->uvs[k] = {old.y, along + old.x * length};
        }
        // The next top quad starts where this one ended, so the pattern runs on without a jump as
        // long as the quads are stored in road order.
        along += length;
    }
    return mesh;
}

void DrawRoads(const levels::CourseHandles& course) {
    for (const engine::Ref<GameObject>& piece : course.track) {
        auto* renderer = piece ? piece->GetComponent<engine::Renderer>() : nullptr;
        // RoadMapped indexes the coordinates by vertex, so a mesh without one coordinate per
        // vertex is left as it is.
        if (renderer != nullptr && renderer->mesh &&
            renderer->mesh->uvs.size() == renderer->mesh->vertices.size())
            renderer->mesh = RoadMapped(*renderer->mesh);
    }
}

void PlaceField(const levels::CourseHandles& course, const SceneryKit& kit) {
    // The field's height is taken from the fall volume's box, so a course without one gets no
    // field.
    auto* fall = course.fallVolume ? course.fallVolume->GetComponent<engine::BoxCollider>() : nullptr;
    if (fall == nullptr)
        return;
    const Vector3 middle = course.fallVolume->transform().Position();
    // World height of the box's upper face: an object at -30 with a centred box 20 tall has its
    // top at -20, which puts the field at -21.
    const float top = middle.y + fall->center.y + fall->size.y / 2;
    PlaceScenery(kit, course.root.Get(), {middle.x, top - kFieldBelowFallTop, middle.z}, kFieldSize,
                 CourseSpace(course));
}

// How long the controller's own barrier motion takes, which the ramp area's motions match.
constexpr float kRampBarrierSeconds = 3;

void AttachRampArea(const levels::CourseHandles& course) {
    const levels::RampAreaHandles& handles = course.rampArea;
    // The area handle is used unchecked, so the level builder must have made the area.
    auto* area = handles.area->AddComponent<RampCheckScript>();
    area->LockObj = handles.lockMarker;
    // These are the palette's own shared materials, not copies, so editing one changes it wherever
    // else it is used.
    area->LockMaterialTransparent = course.palette->markerLocked;
    area->UnLockMaterialTransparent = course.palette->markerUnlocked;
    area->BarrierLockMat = course.palette->barrierLocked;
    area->BarrierUnlockMat = course.palette->barrierUnlocked;
    area->Barrier = handles.barrier;
    area->isRotate = true;
    area->FromBarrierRotations = handles.closedRotation;
    area->ToBarrierRotations = handles.openRotation;
    area->speed = kRampBarrierSeconds;
}

void AttachDoors(const levels::CourseHandles& course) {
    for (const levels::BarrierDoorHandles& handles : course.barrierDoors) {
        auto* door = handles.trigger->AddComponent<BarrierDoorScript>();
        door->Barrier = handles.barrier;
        door->isRotate = true;
        door->FromBarrierRotations = handles.closedRotation;
        door->ToBarrierRotations = handles.openRotation;
        // Each door brings its own speed from the course data, where the ramp area uses a fixed
        // one.
        door->speed = handles.speed;
        door->fireworks = handles.fireworks;
    }
}

void AttachEndPoint(const levels::CourseHandles& course) {
    auto* parking = course.endPoint->AddComponent<VehicleParkingScript>();
    parking->celebrationObjects = course.celebration;
    // Switched on when the vehicle parks, which plays the fanfare.
    auto* fanfare = course.endPoint->AddComponent<engine::AudioSource>();
    fanfare->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"win_fanfare", 2.5});
    fanfare->playOnAwake = true;
    // Must stay off here: with playOnAwake set, an enabled source could sound as soon as the
    // course wakes.
    fanfare->SetEnabled(false);
}

// A caught coin flies at the car this fast (m/s), comfortably faster than the car.
constexpr int kCoinFlightSpeed = 60;

// The chime a row of coins gives as it is reached, on a trigger of its own at the row's first coin:
// it goes with the first touch, by the car or by its coin detector, while the coin itself waits for
// the car. One trigger a row, not a coin, as every trigger near the car is tested each physics step.
// A course's rows share one sound beside them, so a chime creates nothing.
void AddChime(GameObject& coin, engine::AudioSource* sound) {
    GameObject* chime = GameObject::Create("Chime", &coin);
    chime->transform().SetPosition(coin.transform().Position());
    auto* sphere = chime->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 1;
    chime->AddComponent<collectAudio>()->collect = sound;
}

void AttachPickUps(const levels::CourseHandles& course, const CourseParents& parents) {
    for (const engine::Ref<GameObject>& coin : course.coins) {
        coin->AddComponent<CollectingCoins>();
        coin->AddComponent<coinmove>()->Movespeed = kCoinFlightSpeed;
    }
    if (!course.rowLeads.empty()) {
        auto* chime = course.rowLeads.front()->Parent()->AddComponent<engine::AudioSource>();
        chime->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"coin_collect", 0.25});
        for (const engine::Ref<GameObject>& coin : course.rowLeads)
            AddChime(*coin, chime);
    }
    // A tagged magnet needs nothing of its own: the vehicle's item picker collects it by its tag.
    for (const levels::MagnetHandles& pickUp : course.magnets) {
        if (pickUp.kind == levels::MagnetKind::Magnet)
            pickUp.pickUp->AddComponent<magnet>();
    }
    course.chests->AddComponent<ChestBoxController>();
    for (const engine::Ref<GameObject>& item : course.items) {
        auto* hit = item->AddComponent<HitObjectFun>();
        hit->HitObjectTxt = parents.itemCounter;
        hit->TotalItems = static_cast<int>(course.items.size());
    }
}

// The clip player of an animated prop, with the animator its behaviours drive.
PropClip* AddClip(GameObject& object) {
    auto* clip = object.AddComponent<PropClip>();
    clip->animator = object.AddComponent<engine::Animator>();
    return clip;
}

void AttachSwingBridge(const levels::PropHandles& prop) {
    auto* marker = prop.object->AddComponent<bridge>();
    marker->manager = GameManager::instance.Value();
    prop.part->AddComponent<rotationScript>();
    PropClip* clip = AddClip(*prop.part);
    clip->turnDegrees = prop.angle;
    clip->turnSeconds = prop.seconds;
    prop.trigger->AddComponent<canAnim>()->animationController = clip->animator;
}

// Small while the player walks, at full size for the car once it passes the trigger.
void AttachGrower(const levels::PropHandles& prop) {
    auto* size = prop.object->AddComponent<change_size>();
    size->size_tps = engine::Vector3{1, 1, 1} * prop.small;
    size->size_car = {1, 1, 1};
    auto* call = prop.trigger->AddComponent<CallOnPlayerEnter>();
    call->target = prop.object;
    call->operation = "change_size_to_car";
}

void AttachAnimatedProp(const levels::PropHandles& prop, const CourseParents& parents) {
    switch (prop.kind) {
        case levels::PropKind::Water:
            prop.object->AddComponent<WaterMover>()->speed = prop.speed;
            break;
        case levels::PropKind::Plane:
            prop.object->AddComponent<ActivatePlaneAnimation>();
            prop.part->AddComponent<AutoRotate>()->rotation = {0, prop.rate, 0};
            break;
        case levels::PropKind::Grower:
            AttachGrower(prop);
            break;
        case levels::PropKind::Popup:
            // Shown by its trigger; it closes itself a few seconds after.
            AddClip(*prop.object);
            prop.object->AddComponent<scaleObject>();
            prop.trigger->AddComponent<ActivatePlaneAnimation>();
            break;
        case levels::PropKind::Bollards: {
            auto* placer = prop.object->AddComponent<position_asigner>();
            placer->a = prop.spots;
            placer->b = prop.posts;
            break;
        }
        case levels::PropKind::SwingBridge:
            AttachSwingBridge(prop);
            break;
        case levels::PropKind::Diamond:
            prop.object->AddComponent<DiamondPickUp>()->inventory = parents.inventory;
            break;
        default:
            break;
    }
}

void AttachProp(const levels::PropHandles& prop, const levels::Palette& palette,
                const CourseParents& parents) {
    switch (prop.kind) {
        case levels::PropKind::Screen:
            // Named "Screen", so it scrolls at the screens' double rate.
            prop.object->AddComponent<TextureOffsetMovinggg>();
            break;
        case levels::PropKind::Arrow: {
            // One axis only: with both, the steps of a frame cancel out and the chevrons stand still.
            auto* scroll = prop.object->AddComponent<TextureOffsetMoving>();
            scroll->OffSetY = false;
            break;
        }
        case levels::PropKind::Rotator:
            prop.object->AddComponent<AutoRotate>()->rotation = {0, prop.rate, 0};
            break;
        case levels::PropKind::Slider: {
            auto* slide = prop.object->AddComponent<move_towards>();
            slide->farEnd = prop.farEnd;
            slide->secondsForOneLength = prop.seconds;
            break;
        }
        case levels::PropKind::Crowd:
            prop.object->AddComponent<spectators_insert>()->spectators_prefb = prop.spectators;
            break;
        case levels::PropKind::Line: {
            auto* line = prop.object->AddComponent<create_line_renderer>();
            line->material_ = palette.line;
            line->start_point = prop.lineStart;
            line->end_point = prop.farEnd;
            line->line_start_width = prop.startWidth;
            line->line_end_width = prop.endWidth;
            break;
        }
        default:
            AttachAnimatedProp(prop, parents);
            break;
    }
}

void AttachBrakeZones(const levels::CourseHandles& course) {
    for (const levels::BrakeZoneHandles& zone : course.brakeZones) {
        // A player zone takes no values from the course data; the drag figures below apply to the
        // other kind alone.
        if (zone.kind == levels::BrakeZoneKind::Player) {
            zone.zone->AddComponent<PlayerBrakeZone>();
            continue;
        }
        auto* drag = zone.zone->AddComponent<BreakZone>();
        drag->drag = zone.drag;
        drag->angular_Drag = zone.angularDrag;
    }
}

void AttachBehaviours(const levels::CourseHandles& course, const CourseParents& parents) {
    for (const levels::CheckpointHandles& checkpoint : course.checkpoints)
        checkpoint.trigger->AddComponent<CheckPointsScript>()->spawnPoint = checkpoint.spawnPoint;
    course.fallVolume->AddComponent<VehicleFallScript>();
    AttachRampArea(course);
    AttachDoors(course);
    AttachEndPoint(course);
    AttachPickUps(course, parents);
    for (const levels::PropHandles& prop : course.props)
        AttachProp(prop, *course.palette, parents);
    AttachBrakeZones(course);
    // Over a jump the vehicle camera turns to a side view and the car may level itself in the air.
    for (const engine::Ref<GameObject>& zone : course.jumpZones)
        zone->AddComponent<EnableLookAtCamera>();
}

// The ramp's sign by its start; the selection shows it while the vehicle is being placed. Child 1 is
// its marker.
void BuildSign(int ramp, const CourseParents& parents, const levels::CourseHandles* course) {
    // Also made for a ramp whose course failed to load; the sign then keeps its default place
    // under the selection object.
    GameObject* sign = GameObject::Create(paths::Numbered("RampSign_", ramp), parents.rampSelection);
    if (course != nullptr) {
        const engine::Transform& start = course->startPoint->transform();
        // Nine metres to the right of the start point and turned the same way as it.
        sign->transform().SetPositionAndRotation(start.Position() + start.Right() * 9.0f, start.Rotation());
    }
    // Created before the marker, which makes it child 0; swapping the two would break lookups by
    // index.
    GameObject* board = GameObject::Create("Board", sign);
    auto* face = board->AddComponent<engine::Renderer>();
    face->mesh = engine::Mesh::Box({3, 2, 0.2f}, "RampSign");
    face->SetSharedMaterial(parents.palette->post);
    // The last offset, 0.1, is half the board's depth of 0.2, which places the number at the
    // board's face.
    PaintSignNumber(board, ramp, 1.3f, 0.1f, Paint("RampSignNumber", {0.1f, 0.16f, 0.45f, 1}));
    GameObject* marker = GameObject::Create("Marker", sign);
    // The marker's centre is 2 above the board's; with half heights of 0.3 and 1, that leaves a
    // gap of 0.7 between them.
    marker->transform().SetLocalPosition({0, 2, 0});
    auto arrow = marker->AddComponent<engine::Renderer>();
    arrow->mesh = engine::Mesh::Box({0.6f, 0.6f, 0.6f}, "RampSignMarker");
    arrow->SetSharedMaterial(parents.palette->checkpoint);
}

}  // namespace

std::shared_ptr<const levels::Palette> GamePalette() {
    auto p = std::make_shared<levels::Palette>();
    // One texture repeat per this many metres along the road.
    constexpr float kDash = 1.0f / 9, kChevron = 1.0f / 5, kHazard = 1.0f / 3;
    p->track = Paint("Track", {0.34f, 0.35f, 0.38f, 1}, "road", {1, kDash});
    p->kicker = Paint("Kicker", {1.0f, 0.76f, 0.1f, 1}, "hazard", {2, kHazard});
    p->landing = Paint("Landing", {0.15f, 0.5f, 0.95f, 1}, "chevron", {1, kChevron});
    p->bridge = Paint("Bridge", {0.62f, 0.43f, 0.25f, 1}, "wood", {1, 0.25f});
    p->startLine = Paint("StartLine", Color::White(), "checker", {8, 1});
    p->endPoint = Glow("EndPoint", Color::White(), {0.25f, 0.25f, 0.25f, 1}, "checker", {8, 2});
    p->checkpoint = Glow("Checkpoint", {0.2f, 1.0f, 0.45f, 1}, {0.1f, 0.55f, 0.2f, 1}, "stripes", {1, 3});
    p->coin = Glow("Coin", {0.98f, 0.74f, 0.12f, 1}, {0.35f, 0.22f, 0.0f, 1});
    p->brakeZone = Paint("BrakeZone", {1.0f, 0.55f, 0.05f, 0.45f}, "hazard", {2, 2});
    p->fireworks = Glow("Fireworks", {1.0f, 0.3f, 0.6f, 1}, {1.0f, 0.3f, 0.6f, 1});
    p->barrier = Paint("Barrier", {0.9f, 0.1f, 0.1f, 1}, "stripes", {4, 1});
    p->barrierLocked = Paint("BarrierLocked", {0.9f, 0.1f, 0.1f, 1}, "stripes", {4, 1});
    p->barrierUnlocked = Paint("BarrierUnlocked", {0.15f, 0.8f, 0.25f, 1}, "stripes", {4, 1});
    p->barrierDoor = Paint("BarrierDoor", {1.0f, 0.8f, 0.1f, 1}, "hazard", {3, 1});
    p->post = Paint("Post", {0.92f, 0.92f, 0.95f, 1});
    p->markerLocked = Glow("MarkerLocked", {0.95f, 0.15f, 0.15f, 0.6f}, {0.45f, 0.05f, 0.05f, 1});
    p->markerUnlocked = Glow("MarkerUnlocked", {0.15f, 0.9f, 0.3f, 0.6f}, {0.05f, 0.4f, 0.12f, 1});
    p->magnet = Glow("Magnet", {0.9f, 0.1f, 0.12f, 1}, {0.4f, 0.04f, 0.05f, 1});
    p->chest = Paint("Chest", {0.62f, 0.38f, 0.16f, 1}, "wood", {1, 1});
    p->screen = Glow("Screen", {0.2f, 0.55f, 1.0f, 1}, {0.1f, 0.3f, 0.6f, 1}, "stripes", {2, 1});
    p->arrow = Glow("Arrow", {1.0f, 0.85f, 0.1f, 1}, {0.4f, 0.32f, 0.02f, 1}, "chevron", {3, 1});
    p->obstacle = Paint("Obstacle", {0.92f, 0.2f, 0.55f, 1}, "hazard", {2, 1});
    p->crowd = Paint("Crowd", {0.35f, 0.45f, 0.85f, 1});
    p->line = Glow("Line", Color::White(), {0.6f, 0.6f, 0.6f, 1});
    p->water = Paint("Water", {0.12f, 0.42f, 0.72f, 0.85f}, "water", {4, 4});
    p->plane = Paint("Plane", {0.9f, 0.92f, 0.95f, 1});
    p->diamond = Glow("Diamond", {0.55f, 0.9f, 1.0f, 1}, {0.25f, 0.45f, 0.55f, 1});
    return p;
}

levels::CourseHandles BuildGameCourse(const levels::Course& course, const CourseParents& parents) {
    levels::BuildOptions options;
    options.parent = parents.ramps;
    options.rampAreaParent = parents.rampAreas;
    options.palette = parents.palette;
    levels::CourseHandles built = levels::BuildCourse(course, options);
    levels::BuildOnFirstShow(*built.root, [built, palette = parents.palette, scenery = parents.scenery] {
        DrawRoads(built);
        DressCourseGates(built, *palette);
        if (scenery)
            PlaceField(built, *scenery);
    });
    AttachBehaviours(built, parents);
    return built;
}

CourseSlot BuildRampCourse(int ramp, const CourseParents& parents) {
    CourseSlot slot;
    levels::CourseResult loaded = levels::LoadCourse(LevelDirectory(), ramp);
    // On failure the slot keeps the error text and an empty course, which BuildCameras checks
    // before using a slot. The inactive objects give the ramp its usual numbered names under both
    // parents.
    if (!loaded.ok()) {
        slot.error = loaded.error();
        engine::Log::Error(slot.error);
        GameObject::Create(paths::Numbered("Ramp_", ramp), parents.ramps)->SetActive(false);
        GameObject::Create(paths::Numbered("RampArea_", ramp), parents.rampAreas)->SetActive(false);
        BuildSign(ramp, parents, nullptr);
        return slot;
    }
    slot.course = BuildGameCourse(loaded.course(), parents);
    // The sign reads the start point from the course stored in the slot, so the slot must be
    // filled first.
    BuildSign(ramp, parents, &*slot.course);
    return slot;
}

}  // namespace scenes::gameplay_scene
