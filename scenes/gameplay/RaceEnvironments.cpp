/*
 * Sets up race mode: registers a prefab for each race vehicle, loads and builds the circuits, then
 * creates the race panels and the inactive object that carries the racing kit's manager.
 * BuildRaceMode is the entry point and stores the results in GameManager, whose environment list
 * is indexed by race number. A circuit's structure is built at once, while its arch dressing and
 * scenery wait in a callback handed to BuildOnFirstShow. A vehicle prefab holds only a builder
 * function, so registering it creates no car.
 */
#include "scenes/gameplay/RaceEnvironments.h"

#include "engine/log/Log.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/core/Numbering.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Respawn.h"
#include "game/race/RaceSetUp.h"
#include "platform/racing/RaceManager.h"
#include "platform/racing/RaceSettings.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleTuning.h"
#include "scenes/assets/Assets.h"
#include "scenes/gameplay/DressingCourse.h"
#include "scenes/gameplay/RacePanels.h"
#include "scenes/gameplay/Vehicles.h"
#include "scenes/levels/CircuitBuilder.h"
#include "scenes/levels/CircuitLoader.h"
#include "scenes/levels/ContentOnFirstShow.h"

namespace scenes::gameplay_scene {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kFieldSize = 1800;
constexpr float kFieldBelowFallTop = 1;

// An opponent's car: the vehicle's handling and look, a solid body tagged "AI" (never "Player", so it
// trips none of the level's triggers), hidden until the kit places it on the grid.
GameObject* BuildRaceVehicle(GameObject* parent, int number) {
    // A number without a preset falls back to the default tuning, so the rest of the function has
    // values to work from.
    const auto tuning = platform::vehicle::PresetTuning(number).value_or(platform::vehicle::VehicleTuning{});
    GameObject* vehicle = GameObject::Create(race::RaceVehicleName(number), parent);
    vehicle->SetActive(false);
    vehicle->AddComponent<platform::vehicle::VehicleController>()->tuning = tuning;
    vehicle->AddComponent<engine::Rigidbody>()->SetMass(tuning.mass);
    GameObject* body = GameObject::Create("Body", vehicle);
    body->SetTag("AI");
    auto* box = body->AddComponent<engine::BoxCollider>();
    // The tuning stores half extents and the collider takes full sides: a half width of 0.9 gives
    // a box 1.8 wide.
    box->size = engine::FromBullet(tuning.chassisHalfExtents) * 2.0f;
    box->center = engine::FromBullet(tuning.chassisOffset);
    // The look-alike stands on its wheels at the given height; the car's origin is its centre of mass.
    const float wheelDrop =
        tuning.suspensionRestLength + tuning.wheelRadius - tuning.wheels.front().connection.y();
    // Shifting the look down by the wheel drop puts its wheels where the suspension holds them at
    // rest. With a rest length of 0.3, a radius of 0.4 and a connection at -0.1, the drop is 0.8.
    BuildDisplayVehicle(vehicle, number, {0, -wheelDrop, 0}, 0);
    return vehicle;
}

void PlaceField(const levels::CircuitHandles& circuit, const SceneryKit& kit) {
    // The fall volume's box gives the field its place and its clear space, so a circuit without
    // one gets no scenery.
    auto* fall = circuit.fallVolume ? circuit.fallVolume->GetComponent<engine::BoxCollider>() : nullptr;
    if (fall == nullptr)
        return;
    const Vector3 middle = circuit.fallVolume->transform().Position();
    const float top = middle.y + fall->size.y / 2;
    // The woods keep clear of the whole circuit and the air above it, where the cars and the camera go.
    const Vector3 half{fall->size.x / 2, 0, fall->size.z / 2};
    // The 400 m either way is more than the tallest hill rises (at most 176 m above the field), so
    // a piece over the circuit's footprint can't slip past the box by its height.
    const SceneryBox space{{middle.x - half.x, top - 400, middle.z - half.z},
                           {middle.x + half.x, top + 400, middle.z + half.z}};
    // The grass lies one metre under the top of the fall volume, so a falling car enters the
    // volume before it reaches the grass, which has no collider to stop it.
    PlaceScenery(kit, circuit.root.Get(), {middle.x, top - kFieldBelowFallTop, middle.z}, kFieldSize,
                 {space});
}

GameObject* BuildEnvironment(int race, GameObject* parent, const RaceParts& parts) {
    levels::CircuitResult loaded = levels::LoadCircuit(CircuitDirectory(), race);
    if (!loaded.ok()) {
        engine::Log::Error(loaded.error());
        GameObject* empty = GameObject::Create("Circuit_" + std::to_string(race), parent);
        empty->SetActive(false);
        return empty;
    }
    levels::CircuitHandles circuit = levels::BuildCircuit(loaded.circuit(), parent, parts.palette);
    // The handles and shared pointers are captured by value, because the callback may run after
    // this function's locals and the caller's parts are gone.
    levels::BuildOnFirstShow(*circuit.root, [circuit, palette = parts.palette, scenery = parts.scenery] {
        GameObject* gantry = circuit.finishLine ? circuit.finishLine->FindChild("Gantry") : nullptr;
        if (gantry != nullptr && palette)
            DressFinishArch(gantry, *palette);
        if (scenery)
            PlaceField(circuit, *scenery);
    });
    circuit.fallVolume->AddComponent<VehicleFallScript>();
    return circuit.root.Get();
}

}  // namespace

void RegisterRaceVehicles() {
    for (int number = 1; number <= core::VehicleCount; ++number) {
        engine::Resources::Add(platform::racing::kPlayerVehiclesFolder + race::RaceVehicleName(number),
                               std::make_shared<engine::Prefab>(engine::Prefab{
                                   race::RaceVehicleName(number), [number](GameObject* parent) {
                                       return BuildRaceVehicle(parent, number);
                                   }}));
    }
}

void BuildRaceMode(GameManager& manager, const RaceParts& parts) {
    RegisterRaceVehicles();
    GameObject* environments = GameObject::Create("RaceEnvironments");
    // The empty slot 0 lets race 3 be read at index 3 without an offset.
    manager.multiplayer_env.assign(1, nullptr);  // race levels count from 1
    for (int race = 1; race <= core::RaceLevelCount; ++race)
        manager.multiplayer_env.emplace_back(BuildEnvironment(race, environments, parts));

    RacePanelObjects panels = BuildRacePanels(manager, parts.hud, parts.generalUI);
    GameObject* raceObjects = GameObject::Create("RaceManager");
    // Switched off before the manager is added, so the component gets its panels while its object
    // is still inactive.
    raceObjects->SetActive(false);
    auto* kit = raceObjects->AddComponent<platform::racing::RaceManager>();
    kit->panels = panels.kit;
    manager.race_manager = kit;
    manager.multiplayer_GO = {raceObjects};
    manager.multiplayer_race_start_panel = panels.kit.start;
    manager.multiplayer_race__panel = panels.kit.race;
    manager.multiplayer_race_end_panel = panels.kit.end;
}

}  // namespace scenes::gameplay_scene
