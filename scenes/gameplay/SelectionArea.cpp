/*
 * Builds the area where the player walks among the vehicles on show. BuildSelectionArea lays the
 * plaza, creates the two parent objects and then builds one numbered bay per vehicle, each with a
 * trigger, a parking plane, a padlock, a number board and the vehicle itself. The walking
 * character and its camera come last and are linked to each other. Everything made is recorded in
 * the SelectionArea that is returned, and positions derive from VehicleAreaCentre, so moving the
 * row moves the bays and the character's start together.
 */
#include "scenes/gameplay/SelectionArea.h"

#include <string>

#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Rendering.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "game/unlock/VehicleCheckScript.h"
#include "platform/vehicle/OnFootCamera.h"
#include "platform/vehicle/OnFootCharacter.h"
#include "scenes/gameplay/Character.h"
#include "scenes/gameplay/DressingPlaza.h"
#include "scenes/gameplay/GameTables.h"
#include "scenes/gameplay/Plaza.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/gameplay/Vehicles.h"

namespace scenes::gameplay_scene {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Vector3;

namespace {

// Trigger boxes are 6 wide, so this leaves 2 m between neighbours and the character can't stand in
// two at once as long as its own width is below that.
constexpr float kAreaSpacing = 8;
constexpr float kAreaRowZ = 8;
constexpr Vector3 kAreaSize{6, 4, 7};

// The position is in world space whatever the parent, so callers pass the bay's centre plus an
// offset.
GameObject* Drawn(const std::string& name, GameObject* parent, std::shared_ptr<const Mesh> mesh,
                  Vector3 position, std::shared_ptr<Material> material) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetPosition(position);
    auto* renderer = object->AddComponent<engine::Renderer>();
    renderer->mesh = std::move(mesh);
    renderer->SetSharedMaterial(std::move(material));
    return object;
}

// A padlock's body with its shackle above, 0.9 m wide, facing along z.
std::shared_ptr<const Mesh> PadlockMesh() {
    // The bars span 0.35 to 0.85 in height and the body ends at 0.375, so they sink into it
    // slightly. The top bar's width of 0.76 is twice 0.31 plus one bar's thickness, which makes it
    // flush with their outer sides.
    const auto bar = Mesh::Box({0.14f, 0.5f, 0.14f});
    const auto q = engine::Quaternion::Identity();
    return Mesh::Combine({{Mesh::Box({0.9f, 0.75f, 0.25f}), {0, 0, 0}, q},
                          {bar, {-0.31f, 0.6f, 0}, q},
                          {bar, {0.31f, 0.6f, 0}, q},
                          {Mesh::Box({0.76f, 0.14f, 0.14f}), {0, 0.85f, 0}, q}},
                         "LockMarker");
}

void BuildVehicleArea(SelectionArea& area, const SelectionMaterials& materials, int number) {
    const Vector3 centre = VehicleAreaCentre(number);
    GameObject* trigger = GameObject::Create(paths::Numbered("VehicleArea_", number), area.selectionObjects);
    trigger->transform().SetPosition(centre);
    auto* box = trigger->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = kAreaSize;
    // The object sits on the ground, so the box is lifted by half its height to reach from 0 to 4
    // m.
    box->center = {0, kAreaSize.y / 2, 0};

    // A padlock over the number board at the side the character walks in from, at eye height.
    GameObject* marker = Drawn("LockMarker", trigger, PadlockMesh(),
                               centre + Vector3{0, 2.2f, -kAreaSize.z / 2 - 0.4f}, materials.markerLocked);
    // The slab is 0.05 thick about a middle at 0.03, which keeps its underside 5 mm above ground
    // level so the two surfaces don't flicker through each other.
    GameObject* plane = Drawn("ParkingPlane", trigger, Mesh::Box({5, 0.05f, 6.5f}, "ParkingPlane"),
                              centre + Vector3{0, 0.03f, 0}, materials.parkingLocked);

    // Marker and plane start in their locked look. The check gets both materials for each, along
    // with the objects to put them on.
    auto* check = trigger->AddComponent<VehicleCheckScript>();
    check->CarNumber = number;
    check->LockObj = marker;
    check->ParkingPlane = plane;
    check->LockMaterialTransparent = materials.markerLocked;
    check->UnLockMaterialTransparent = materials.markerUnlocked;
    check->ParkingPlaneLockMaterial = materials.parkingLocked;
    check->ParkingPlaneUnLockMaterial = materials.parkingUnlocked;

    BuildDisplayVehicle(area.selectionVehicles, number, centre, 180);

    // Each board has a material of its own, while the padlocks and planes share theirs between
    // bays.
    auto board = Material::Make("Number_" + std::to_string(number), {0.95f, 0.95f, 0.97f, 1});
    GameObject* sign =
        Drawn(paths::Numbered("Number_", number), area.root, Mesh::Box({1.4f, 1, 0.1f}, "NumberBoard"),
              centre + Vector3{0, 0.8f, -kAreaSize.z / 2 - 0.4f}, board);
    PaintAreaNumber(plane, sign, number);
    // These five lists grow together, and bays are built in order from 1, so vehicle n is at index
    // n - 1 in each of them.
    area.numbers.push_back(sign);
    area.areas.push_back(trigger);
    area.checks.push_back(check);
    area.lockMarkers.push_back(marker);
    area.parkingPlanes.push_back(plane);
}

void BuildCharacter(SelectionArea& area) {
    area.camera = GameObject::Create("ThirdPersonCamera");
    area.camera->AddComponent<engine::Camera>()->depth = 0;
    auto* camera = area.camera->AddComponent<platform::vehicle::OnFootCamera>();

    area.character = GameObject::Create("ThirdPersonCharacter");
    area.character->SetTag("ThirdPersonPlayer");
    // Comes before the placing and the capsule, which both read the walker's settings for height
    // and radius.
    auto* walker = area.character->AddComponent<platform::vehicle::OnFootCharacter>();
    // The object's origin is the middle of the body.
    area.character->transform().SetPosition(CharacterStart() + Vector3{0, walker->settings.height / 2, 0});
    walker->cameraObject = area.camera;
    // After the walker, so the capsule joins its body instead of standing as an obstacle.
    auto* capsule = area.character->AddComponent<engine::CapsuleCollider>();
    capsule->radius = walker->settings.radius;
    capsule->height = walker->settings.height;
    BuildWalkingFigure(area.character, walker);
    // Closes the loop: the walker already knows its camera object, and now the camera follows the
    // walker.
    camera->SetTarget(walker);
}

}  // namespace

// Centres the row on x = 0. With ten vehicles the first stands at -8 * 9 / 2 = -36 and the tenth
// at 36. Numbers count from 1.
Vector3 VehicleAreaCentre(int number) {
    const float first = -kAreaSpacing * (core::VehicleCount - 1) / 2;
    return {first + kAreaSpacing * static_cast<float>(number - 1), 0, kAreaRowZ};
}

// Twelve metres before the first bay is z = -4, which is 8.5 m short of that bay's trigger at z =
// 4.5, so the character starts outside it.
Vector3 CharacterStart() {
    return VehicleAreaCentre(1) + Vector3{0, 0, -12};
}

SelectionArea BuildSelectionArea(const SelectionMaterials& materials, const SceneryKit& scenery) {
    SelectionArea area;
    area.root = GameObject::Create("SelectionArea");
    BuildPlaza(area.root, PlazaLookOf(engine::Prefs::GetInt(core::keys::map_is)), scenery);
    // Both parents must exist before the loop, since each bay hangs its trigger and its vehicle on
    // them.
    area.selectionVehicles = GameObject::Create("SelectionVehicles", area.root);
    area.selectionObjects = GameObject::Create("SelectionVehiclesObjects", area.root);
    for (int number = 1; number <= core::VehicleCount; ++number)
        BuildVehicleArea(area, materials, number);
    BuildCharacter(area);
    return area;
}

}  // namespace scenes::gameplay_scene
