/*
 * Builds a vehicle's nitro flames out of glowing spheres and hands them to its NosParticles.
 * MountNitroFlame hangs a plain flame at the exhaust, nests two larger ones inside it and hides
 * all three. It also adds the vehicle_camera_ref that ConnectNitro later looks up, so a vehicle
 * has to be mounted before ConnectNitro runs.
 */
#include "scenes/gameplay/NitroFlame.h"

#include <memory>
#include <string>

#include "engine/physics/BulletConvert.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rendering.h"
#include "game/nitro/NitroEffect.h"
#include "game/nitro/NosParticles.h"
#include "game/nitro/vehicle_camera_ref.h"
#include "platform/vehicle/VehicleController.h"

namespace scenes::gameplay_scene {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Vector3;

constexpr int kUpgradedFlameVehicle = 1;

std::shared_ptr<Material> Glowing(std::string name, Color colour) {
    auto material = Material::Make(std::move(name), colour);
    material->emissionColor = colour;
    return material;
}

// A flame is a cone of glowing spheres trailing backwards, longer and hotter by `length`.
GameObject* Flame(std::string name, GameObject* parent, float radius, float length, Color colour) {
    GameObject* flame = GameObject::Create(std::move(name), parent);
    // One material serves all puffs of this flame, so a change to it shows on the whole flame.
    auto glow = Glowing(flame->name() + "Glow", colour);
    constexpr int kPuffs = 3;
    for (int puff = 0; puff < kPuffs; ++puff) {
        // Runs 0, 1/3, 2/3: with `length` 0.9 the puffs sit at z 0, -0.3 and -0.6, with 1, 0.83
        // and 0.67 of `radius`.
        const float along = static_cast<float>(puff) / kPuffs;
        engine::CreateRendered("Puff_" + std::to_string(puff + 1), flame,
                               Mesh::Sphere(radius * (1 - along * 0.5f), 10, "NitroPuff"),
                               {0, 0, -length * along}, {}, glow);
    }
    return flame;
}

}  // namespace

void MountNitroFlame(GameObject* vehicle, int number, const platform::vehicle::VehicleTuning& tuning,
                     const VehicleMounts& mounts) {
    const Vector3 half = engine::FromBullet(tuning.chassisHalfExtents);
    const float radius = mounts.exhaustRadius;
    GameObject* nos = Flame("Nitro", vehicle, radius, half.z * 0.5f, {0.3f, 0.6f, 1, 1});
    // One radius further back than the exhaust point, so the first sphere touches that point
    // instead of swallowing it.
    nos->transform().SetLocalPosition({mounts.exhaust.x, mounts.exhaust.y, mounts.exhaust.z - radius});
    nos->SetActive(false);

    auto* particles = vehicle->AddComponent<NosParticles>();
    particles->Nos = nos;
    particles->NewNos = number == kUpgradedFlameVehicle;
    const Color levels[] = {{1, 0.55f, 0.1f, 1}, {1, 0.2f, 0.6f, 1}};
    for (int level = 0; level < 2; ++level) {
        // Being children of `nos`, these show only while the plain flame is active too. With
        // half.z 2 their lengths are 1.6 and 2.2 against its 1.
        GameObject* upgraded = Flame("NosLevel_" + std::to_string(level), nos, radius * 1.3f,
                                     half.z * (0.8f + 0.3f * static_cast<float>(level)), levels[level]);
        upgraded->SetActive(false);
        particles->NosLevel.emplace_back(upgraded);
    }
    vehicle->AddComponent<vehicle_camera_ref>();
}

void ConnectNitro(GameObject* configuredVehicles, GameObject* followCamera) {
    auto* camera = followCamera->GetComponent<platform::vehicle::FollowCamera>();
    for (size_t i = 0; i < configuredVehicles->ChildCount(); ++i) {
        // Children without the component are passed over.
        if (auto* reference = configuredVehicles->Child(i)->GetComponent<vehicle_camera_ref>())
            reference->vehicle_cam = camera;
    }
    nitro::RegisterNitroEffect();
}

}  // namespace scenes::gameplay_scene
