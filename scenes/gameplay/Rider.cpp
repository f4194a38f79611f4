#include "scenes/gameplay/Rider.h"

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/physics/BulletConvert.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rendering.h"
#include "engine/resources/Resources.h"
#include "game/props/ExampleClass.h"
#include "game/props/vehicle_audio_off.h"
#include "game/rider/AnimationWheelChairController.h"
#include "game/rider/RiderPose.h"
#include "game/rider/wheel_chair_skid_off.h"

namespace scenes::gameplay_scene {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Vector3;

namespace {

constexpr int kBuggy = 8;
constexpr int kQuadBike = 9;
constexpr float kLeanIntoThrottle = 16;
constexpr float kLeanOnBrake = -12;

std::string_view NameOf(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

void RegisterAnimations() {
    for (std::string_view path :
         {AnimationWheelChairController::BrakeController, AnimationWheelChairController::RaceController}) {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->name = std::string(NameOf(path));
        controller->clipLengths["Sit"] = 1.0;
        engine::Resources::Add(std::string(path), controller);
    }
}

GameObject* Part(std::string name, GameObject* parent, std::shared_ptr<const Mesh> mesh, Vector3 at,
                 std::shared_ptr<Material> material, Vector3 euler = {}) {
    return engine::CreateRendered(std::move(name), parent, std::move(mesh), at, euler, std::move(material));
}

// Pieces of one colour share a pivot and are merged into one mesh when the level starts.
GameObject* MergedPivot(std::string name, GameObject* parent) {
    GameObject* pivot = GameObject::Create(std::move(name), parent);
    pivot->AddComponent<ExampleClass>();
    return pivot;
}

// Seated on the top of the chassis, a little behind its middle; the hips are the origin.
Vector3 SeatOf(const platform::vehicle::VehicleTuning& tuning) {
    const Vector3 half = engine::FromBullet(tuning.chassisHalfExtents);
    const Vector3 offset = engine::FromBullet(tuning.chassisOffset);
    return {offset.x, offset.y + half.y, offset.z - half.z * 0.2f};
}

}  // namespace

bool HasRider(int number) {
    return number == kBuggy || number == kQuadBike;
}

GameObject* BuildRiderFigure(GameObject* vehicle, const platform::vehicle::VehicleTuning& tuning) {
    auto jacket = Material::Make("RiderJacket", {0.15f, 0.35f, 0.8f, 1});
    auto trousers = Material::Make("RiderTrousers", {0.12f, 0.12f, 0.16f, 1});
    auto skin = Material::Make("RiderSkin", {0.93f, 0.74f, 0.58f, 1});
    auto helmet = Material::Make("RiderHelmet", {0.95f, 0.95f, 0.95f, 1});
    auto bar = Material::Make("Handlebar", {0.1f, 0.1f, 0.1f, 1});

    GameObject* rider = GameObject::Create("Rider", vehicle);
    rider->transform().SetLocalPosition(SeatOf(tuning));
    GameObject* legs = MergedPivot("Legs", rider);
    auto thigh = Mesh::Box({0.15f, 0.15f, 0.48f}, "RiderThigh");
    auto shin = Mesh::Box({0.13f, 0.44f, 0.13f}, "RiderShin");
    for (float side : {-1.0f, 1.0f}) {
        Part(side < 0 ? "ThighL" : "ThighR", legs, thigh, {side * 0.1f, 0.06f, 0.22f}, trousers);
        Part(side < 0 ? "ShinL" : "ShinR", legs, shin, {side * 0.1f, -0.14f, 0.44f}, trousers);
    }
    Part("Handlebar", rider, Mesh::Box({0.62f, 0.05f, 0.05f}, "Handlebar"), {0, 0.32f, 0.58f}, bar);

    GameObject* hips = MergedPivot("Hips", rider);
    Part("Chest", hips, Mesh::Box({0.42f, 0.52f, 0.26f}, "RiderChest"), {0, 0.3f, 0}, jacket);
    auto arm = Mesh::Box({0.1f, 0.1f, 0.5f}, "RiderArm");
    for (float side : {-1.0f, 1.0f})
        Part(side < 0 ? "ArmL" : "ArmR", hips, arm, {side * 0.26f, 0.4f, 0.26f}, jacket, {28, 0, 0});
    GameObject* neck = GameObject::Create("Neck", rider);
    Part("Head", neck, Mesh::Sphere(0.13f, 10, "RiderHead"), {0, 0.7f, 0.02f}, skin);
    Part("Helmet", neck, Mesh::Sphere(0.155f, 10, "RiderHelmet"), {0, 0.75f, -0.03f}, helmet);
    return rider;
}

void BuildRider(GameObject* vehicle, const platform::vehicle::VehicleTuning& tuning) {
    RegisterAnimations();
    GameObject* rider = BuildRiderFigure(vehicle, tuning);
    auto* animator = rider->AddComponent<engine::Animator>();
    rider->AddComponent<AnimationWheelChairController>();
    auto* pose = rider->AddComponent<RiderPose>();
    pose->animator = animator;
    pose->pivots = {rider->FindChild("Hips"), rider->FindChild("Neck")};
    pose->leanByController[std::string(NameOf(AnimationWheelChairController::RaceController))] =
        kLeanIntoThrottle;
    pose->leanByController[std::string(NameOf(AnimationWheelChairController::BrakeController))] =
        kLeanOnBrake;

    // Rolls without a skid sound; the stop screens still list it with the vehicle's other sounds.
    GameObject* skid = GameObject::Create("SkidSound", vehicle);
    auto* source = skid->AddComponent<engine::AudioSource>();
    source->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"skid", 1.0});
    source->loop = true;
    source->playOnAwake = true;
    skid->AddComponent<wheel_chair_skid_off>();
    skid->AddComponent<VehicleSoundEntry>();
}

void ConnectRiders(GameObject* configuredVehicles, GameObject* brakePedal, GameObject* acceleratorPedal) {
    for (size_t i = 0; i < configuredVehicles->ChildCount(); ++i) {
        GameObject* rider = configuredVehicles->Child(i)->FindChild("Rider");
        auto* controller = rider != nullptr ? rider->GetComponent<AnimationWheelChairController>() : nullptr;
        if (controller == nullptr)
            continue;
        controller->BrakeBtn = brakePedal;
        controller->RaceBtn = acceleratorPedal;
    }
}

}  // namespace scenes::gameplay_scene
