/*
 * Seats a figure on the open vehicles, ties its hands and feet to the handlebar and pegs, and sets
 * up its leaning. BuildRiderFigure makes the body alone; BuildRider adds the animator, the
 * pedal-driven controller and a pose whose leans are keyed by animator controller name, plus a
 * skid sound on the vehicle. ConnectRiders comes last, because it finds riders by the name "Rider"
 * and needs their controller to be there.
 */
#include "scenes/gameplay/Rider.h"

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/physics/BulletConvert.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rendering.h"
#include "engine/resources/Resources.h"
#include "game/character/LimbReach.h"
#include "game/props/vehicle_audio_off.h"
#include "game/rider/AnimationWheelChairController.h"
#include "game/rider/RiderPose.h"
#include "game/rider/wheel_chair_skid_off.h"
#include "scenes/gameplay/Character.h"

namespace scenes::gameplay_scene {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Vector3;

namespace {

constexpr int kBuggy = 8;
constexpr int kQuadBike = 9;
// The sign gives the direction: positive tips the upper body forward, negative back.
constexpr float kLeanIntoThrottle = 16;
constexpr float kLeanOnBrake = -12;
// From the hip joints: the middle of the handlebar, within reach however far the rider leans back,
// and the foot pegs' ankle points.
constexpr Vector3 kGrip{0, 0.4f, 0.48f};
constexpr Vector3 kPeg{0, -0.42f, 0.28f};
constexpr float kHipsAboveSeat = 0.08f;

Outfit RiderOutfit() {
    Outfit outfit;
    outfit.shirt = {0.15f, 0.35f, 0.8f, 1};
    outfit.trousers = {0.12f, 0.12f, 0.16f, 1};
    outfit.headwear = {0.95f, 0.95f, 0.95f, 1};
    outfit.wears = Headwear::Helmet;
    return outfit;
}

// The bar across and the stem down to the chassis.
std::shared_ptr<const Mesh> HandlebarMesh() {
    // The stem is 0.5 tall and centred 0.25 below the bar, so it runs from the bar's middle down
    // to 0.5 beneath it.
    const auto q = engine::Quaternion::Identity();
    return Mesh::Combine({{Mesh::Box({0.66f, 0.04f, 0.04f}), {}, q},
                          {Mesh::Box({0.05f, 0.5f, 0.05f}), {0, -0.25f, -0.02f}, q}},
                         "Handlebar");
}

std::string_view NameOf(std::string_view path) {
    // Gives "Race" for "Riders/Race". Without a slash rfind returns npos, npos + 1 wraps to 0 and
    // the whole path comes back. The view points into the caller's text and must not outlive it.
    return path.substr(path.rfind('/') + 1);
}

void RegisterAnimations() {
    for (std::string_view path :
         {AnimationWheelChairController::BrakeController, AnimationWheelChairController::RaceController}) {
        auto controller = std::make_shared<engine::AnimatorController>();
        // BuildRider keys leanByController by the same short name, so both have to go through
        // NameOf.
        controller->name = std::string(NameOf(path));
        controller->clipLengths["Sit"] = 1.0;
        engine::Resources::Add(std::string(path), controller);
    }
}

// Seated on the top of the chassis, a little behind its middle.
Vector3 SeatOf(const platform::vehicle::VehicleTuning& tuning) {
    const Vector3 half = engine::FromBullet(tuning.chassisHalfExtents);
    const Vector3 offset = engine::FromBullet(tuning.chassisOffset);
    // With half extents (0.8, 0.3, 1.5) and offset (0, 0.2, 0) the seat is at (0, 0.5, -0.3).
    return {offset.x, offset.y + half.y, offset.z - half.z * 0.2f};
}

}  // namespace

bool HasRider(int number) {
    return number == kBuggy || number == kQuadBike;
}

GameObject* BuildRiderFigure(GameObject* vehicle, const platform::vehicle::VehicleTuning& tuning) {
    const Person person = BuildPerson(vehicle, "Rider", RiderOutfit());
    GameObject* rider = person.root;
    rider->transform().SetLocalPosition(SeatOf(tuning) + Vector3{0, kHipsAboveSeat, 0});
    auto bar = Material::Make("Handlebar", {0.1f, 0.1f, 0.1f, 1});
    engine::CreateRendered("Handlebar", rider, HandlebarMesh(), kGrip, {}, bar);

    auto* reach = rider->AddComponent<LimbReach>();
    for (int side = 0; side < 2; ++side) {
        // Side 0 is the left, at negative x, and side 1 the right; the same index picks the
        // person's shoulder, elbow, hip and knee.
        const float sign = side == 0 ? -1.0f : 1.0f;
        GameObject* grip = GameObject::Create(side == 0 ? "GripL" : "GripR", rider);
        // Grips and pegs hang from the rider's root and not from the Spine given to RiderPose as
        // its pivot, so they stay on the bar while the upper body leans.
        grip->transform().SetLocalPosition(kGrip + Vector3{sign * PersonSize::shoulderWidth, 0, 0});
        GameObject* peg = GameObject::Create(side == 0 ? "PegL" : "PegR", rider);
        peg->transform().SetLocalPosition(kPeg + Vector3{sign * PersonSize::hipWidth, 0, 0});
        // The forearm is measured to the middle of the hand, so the palm and not the wrist meets
        // the grip; the leg stops at the shin's end, as kPeg marks the ankle.
        reach->limbs.push_back({person.shoulders[side], person.elbows[side], grip,
                                PersonSize::forearm + PersonSize::hand / 2, false});
        reach->limbs.push_back({person.hips[side], person.knees[side], peg, PersonSize::shin, true});
    }
    return rider;
}

void BuildRider(GameObject* vehicle, const platform::vehicle::VehicleTuning& tuning) {
    RegisterAnimations();
    GameObject* rider = BuildRiderFigure(vehicle, tuning);
    auto* animator = rider->AddComponent<engine::Animator>();
    rider->AddComponent<AnimationWheelChairController>();
    auto* pose = rider->AddComponent<RiderPose>();
    pose->animator = animator;
    pose->pivots = {rider->FindChild("Spine")};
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
        // A figure built by BuildRiderFigure alone has no controller and is skipped, as is a
        // vehicle without a rider.
        auto* controller = rider != nullptr ? rider->GetComponent<AnimationWheelChairController>() : nullptr;
        if (controller == nullptr)
            continue;
        controller->BrakeBtn = brakePedal;
        controller->RaceBtn = acceleratorPedal;
    }
}

}  // namespace scenes::gameplay_scene
