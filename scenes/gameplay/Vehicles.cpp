/*
 * Builds the numbered vehicles as object trees, in a full form for driving and a bare form for
 * show, and answers lookups of their names, titles, paints and sprites. Both forms start from the
 * same tuning and the same drawn model, so they look alike and stand at the same height. The
 * driving form then hangs physics, lamps, weapon, flame, magnets and sound on that model, using
 * the mounts the model step returns. It comes back inactive and without a brake pedal; a later
 * pass over the parent of the finished vehicles supplies the pedal to their lamps.
 */
#include "scenes/gameplay/Vehicles.h"

#include <charconv>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rendering.h"
#include "game/core/Numbering.h"
#include "game/props/BrakeLightsArrayOnOff.h"
#include "game/props/BrakeLightsOnOff.h"
#include "game/props/vehicle_audio_off.h"
#include "game/rewards/PickItem.h"
#include "game/rewards/coin.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleTuning.h"
#include "scenes/gameplay/GameTables.h"
#include "scenes/gameplay/NitroFlame.h"
#include "scenes/gameplay/Rider.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/gameplay/VehicleShapes.h"
#include "scenes/gameplay/Weapons.h"

namespace scenes::gameplay_scene {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Vector3;
using platform::vehicle::VehicleTuning;

namespace {

// A number with no preset gets a default-constructed tuning, so the builders still have values to
// work with.
VehicleTuning TuningOf(int number) {
    return platform::vehicle::PresetTuning(number).value_or(VehicleTuning{});
}

// From the vehicle's origin down to the ground under its wheels at rest.
float WheelDrop(const VehicleTuning& tuning) {
    // Reads the first wheel only, so the wheel list must not be empty. A rest length of 0.3, a
    // radius of 0.35 and a connection at y 0.1 give 0.55: the ground is then at y -0.55 in the
    // vehicle's frame.
    return tuning.suspensionRestLength + tuning.wheelRadius - tuning.wheels.front().connection.y();
}

// Keeps the drawn root together with its mounts, because the mounts are positions in that root's
// tree and the fittings are placed by them.
struct Model {
    GameObject* model;
    VehicleMounts mounts;
};

// Sized from the tuning, so what is drawn matches the chassis box and the wheels the physics uses.
Model BuildModel(GameObject* parent, int number, const VehicleTuning& tuning) {
    GameObject* model = GameObject::Create("Model", parent);
    return {model, BuildVehicleShape(model, number, tuning)};
}

// Two lamps on the tail and a narrow one between them, dark until the brake is held: their behaviours
// switch "_EMISSION" on their own copies of this material.
void BuildBrakeLights(GameObject* vehicle, GameObject* model, const VehicleMounts& mounts) {
    auto lamp = Material::Make("BrakeLight", {0.45f, 0.04f, 0.04f, 1});
    lamp->emissionColor = {1, 0, 0, 1};
    auto mesh = Mesh::Box(mounts.brakeLightSize, "BrakeLight");
    // The behaviours sit on the vehicle while the lamps hang under the model. ConnectBrakeLights
    // looks for them on the vehicle itself, so moving them to a child would leave them without a
    // pedal.
    auto* lights = vehicle->AddComponent<BrakeLightsArrayOnOff>();
    for (float side : {-1.0f, 1.0f}) {
        // Only x is mirrored: a mount at x 0.6 puts the left lamp at -0.6 and the right one at
        // 0.6, with the same height and depth.
        const Vector3 at{side * mounts.brakeLight.x, mounts.brakeLight.y, mounts.brakeLight.z};
        lights->BrakeLights.emplace_back(
            engine::CreateRendered(side < 0 ? "BrakeLight_L" : "BrakeLight_R", model, mesh, at, {}, lamp));
    }
    const Vector3 size = mounts.brakeLightSize;
    vehicle->AddComponent<BrakeLightsOnOff>()->BrakeLights =
        engine::CreateRendered("BrakeLight_C", model, Mesh::Box({size.x * 0.6f, size.y * 0.5f, size.z}),
                               {0, mounts.brakeLight.y, mounts.brakeLight.z}, {}, lamp);
}

// A trigger box round the vehicle that sets the coins it meets flying at the vehicle.
GameObject* BuildCoinDetector(GameObject* vehicle, std::string name, float reach) {
    GameObject* detector = GameObject::Create(std::move(name), vehicle);
    auto* box = detector->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // The box size is in full lengths, so `reach` counts from the centre to a side: a reach of 9
    // makes a box 18 by 6 by 18.
    box->size = {2 * reach, 6, 2 * reach};
    auto* sound = detector->AddComponent<engine::AudioSource>();
    sound->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"coin_catch", 0.3});
    detector->AddComponent<coin>()->audidoSource = sound;
    return detector;
}

// Two kinds of magnet, two detectors: "CoinDetector", hidden, is what a driven-through magnet shows for
// a while; the one tagged "CoinDetector" stays shown and the item picker switches its box for a picked
// magnet. One detector for both would let the picker's switch-off disable the other kind's detector.
void BuildMagnetParts(GameObject* vehicle) {
    constexpr float kReach = 9;
    BuildCoinDetector(vehicle, "CoinDetector", kReach)->SetActive(false);
    // The differing name matters as much as the tag: CoinDetectorsOf searches by name, and so
    // collects the hidden detector and not this one.
    BuildCoinDetector(vehicle, "PickedMagnetDetector", kReach)->SetTag("CoinDetector");
    GameObject* picker = GameObject::Create("MagnetPicker", vehicle);
    auto* reach = picker->AddComponent<engine::SphereCollider>();
    reach->isTrigger = true;
    reach->radius = 2;
    picker->AddComponent<PickItem>();
}

}  // namespace

std::string VehicleName(int number) {
    return paths::Numbered("Vehicle_", number);
}

Color VehiclePaint(int number) {
    // Entries run from vehicle 1 at index 0. The table and VehicleCount must grow together, since
    // an entry left out is filled in silently by the language.
    static constexpr Color kPaints[core::VehicleCount] = {
        {0.85f, 0.12f, 0.1f, 1}, {0.95f, 0.55f, 0.05f, 1}, {0.1f, 0.35f, 0.9f, 1}, {0.25f, 0.55f, 0.2f, 1},
        {0.1f, 0.1f, 0.12f, 1},  {0.95f, 0.85f, 0.1f, 1},  {0.55f, 0.2f, 0.7f, 1}, {0.1f, 0.75f, 0.75f, 1},
        {0.6f, 0.4f, 0.25f, 1},  {0.92f, 0.92f, 0.95f, 1},
    };
    // Numbers are 1-based, so vehicle 3 reads index 2; zero, negatives and numbers past the count
    // give white.
    return number >= 1 && number <= core::VehicleCount ? kPaints[number - 1] : Color::White();
}

std::string VehicleTitle(int number) {
    // Each vehicle up to VehicleCount needs a title here: a missing one would be a null pointer,
    // from which a std::string must not be built.
    static constexpr const char* kTitles[core::VehicleCount] = {
        "Hatchback", "Hot Rod",       "Sports Coupe", "Pickup",    "Muscle",
        "Rally",     "Monster Truck", "Buggy",        "Quad Bike", "Supercar",
    };
    return number >= 1 && number <= core::VehicleCount ? kTitles[number - 1] : std::string();
}

namespace {
constexpr std::string_view kSpritePrefix = "vehicle_";
}

// Does no range check, so a number outside 1 to VehicleCount makes a name that VehicleOfSprite
// turns down.
std::string VehicleSprite(int number) {
    return std::string(kSpritePrefix) + std::to_string(number);
}

// Reads a number back out of a sprite name, giving nullopt for anything that doesn't name an
// existing vehicle. The prefix match is case-sensitive.
std::optional<int> VehicleOfSprite(std::string_view sprite) {
    if (!sprite.starts_with(kSpritePrefix))
        return std::nullopt;
    std::string_view digits = sprite.substr(kSpritePrefix.size());
    int number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The end check rejects trailing text: "vehicle_7" gives 7, but "vehicle_7b" stops at the b. A
    // bare "vehicle_" or a number too large for int sets the error, and "vehicle_0" or
    // "vehicle_-3" parses but falls to the range test.
    if (error != std::errc{} || end != digits.data() + digits.size() || number < 1 ||
        number > core::VehicleCount)
        return std::nullopt;
    return number;
}

GameObject* BuildConfiguredVehicle(GameObject* parent, int number) {
    const VehicleTuning tuning = TuningOf(number);
    GameObject* vehicle = GameObject::Create(VehicleName(number), parent);
    // Switched off before any component is added, and still off on return, so the caller decides
    // when the vehicle appears.
    vehicle->SetActive(false);
    vehicle->SetTag("Player_Vehicle");
    vehicle->AddComponent<platform::vehicle::VehicleController>()->tuning = tuning;
    vehicle->AddComponent<engine::Rigidbody>()->SetMass(tuning.mass);

    const Vector3 half = engine::FromBullet(tuning.chassisHalfExtents);
    auto glow = Material::Make("WaitingRing", {0.2f, 0.9f, 1.0f, 0.6f});
    glow->emissionColor = {0.1f, 0.5f, 0.6f, 1};
    // The ring is placed from the ground up: with a wheel drop of 0.55 its centre is at y -0.5,
    // just clear of the surface. Its radius follows the chassis half-extent along z plus 0.8, so
    // it shows round longer bodies too.
    GameObject* waiting =
        engine::CreateRendered("Waiting", vehicle, Mesh::Cylinder(half.z + 0.8f, 0.05f, 32, "WaitingRing"),
                               {0, 0.05f - WheelDrop(tuning), 0}, {}, glow);
    waiting->SetActive(false);

    GameObject* body = GameObject::Create("Body", vehicle);
    body->SetTag("Player");
    auto* box = body->AddComponent<engine::BoxCollider>();
    // The tuning holds half extents and the collider takes full ones, hence the doubling; the
    // offset moves the box to where the tuning places the chassis.
    box->size = half * 2.0f;
    box->center = engine::FromBullet(tuning.chassisOffset);

    // Must come before the lamps, weapon and flame, which all need the mounts it returns.
    const auto [model, mounts] = BuildModel(vehicle, number, tuning);
    BuildBrakeLights(vehicle, model, mounts);
    MountWeapon(model, mounts);
    MountNitroFlame(vehicle, number, tuning, mounts);
    BuildMagnetParts(vehicle);

    auto* engineSound = GameObject::Create("EngineSound", vehicle)->AddComponent<engine::AudioSource>();
    engineSound->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"engine", 2.0});
    engineSound->loop = true;
    engineSound->playOnAwake = true;
    engineSound->volume = 0.5f;
    engineSound->gameObject()->AddComponent<VehicleSoundEntry>();
    if (HasRider(number))
        BuildRider(vehicle, tuning);
    return vehicle;
}

// Returns the detectors in child order. A vehicle without one is skipped, so an index here matches
// a vehicle's index only when all of them have one.
std::vector<GameObject*> CoinDetectorsOf(GameObject* configuredVehicles) {
    std::vector<GameObject*> detectors;
    for (size_t i = 0; i < configuredVehicles->ChildCount(); ++i) {
        if (GameObject* detector = configuredVehicles->Child(i)->FindChild("CoinDetector"))
            detectors.push_back(detector);
    }
    return detectors;
}

// Call it once the vehicles are under `configuredVehicles`; one added later keeps its lamps
// unconnected until this runs again. Children lacking either behaviour are passed over.
void ConnectBrakeLights(GameObject* configuredVehicles, GameObject* brakePedal) {
    for (size_t i = 0; i < configuredVehicles->ChildCount(); ++i) {
        GameObject* vehicle = configuredVehicles->Child(i);
        if (auto* lights = vehicle->GetComponent<BrakeLightsArrayOnOff>())
            lights->BrakeBtn = brakePedal;
        if (auto* centre = vehicle->GetComponent<BrakeLightsOnOff>())
            centre->BrakeBtn = brakePedal;
    }
}

// Builds only the look, with none of the colliders, lamps, weapon or sound of the configured form,
// and leaves the vehicle active. `position` is the point on the ground: at y 1 with a wheel drop
// of 0.55 the origin goes to 1.55.
GameObject* BuildDisplayVehicle(GameObject* parent, int number, Vector3 position, float headingDegrees) {
    const VehicleTuning tuning = TuningOf(number);
    GameObject* vehicle = GameObject::Create("Display" + VehicleName(number), parent);
    // Standing on its wheels at the given height.
    vehicle->transform().SetPosition(position + Vector3{0, WheelDrop(tuning), 0});
    vehicle->transform().SetEulerAngles({0, headingDegrees, 0});
    BuildModel(vehicle, number, tuning);
    if (HasRider(number))
        BuildRiderFigure(vehicle, tuning);
    return vehicle;
}

}  // namespace scenes::gameplay_scene
