/*
 * Shared scene helpers for the gameplay code: showing objects, finding children, muting sound, and
 * holding or placing vehicles. Most of them accept missing objects and do nothing, so callers can
 * chain a lookup straight into SetShown. The vehicle helpers go through the VehicleController when
 * there is one and fall back to the plain Rigidbody otherwise.
 */
#include "game/gameplay/SceneSteps.h"

#include <limits>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/props/vehicle_audio_off.h"
#include "platform/vehicle/VehicleController.h"

namespace gameplay {

using engine::GameObject;
using platform::vehicle::VehicleController;

void SetShown(GameObject* object, bool shown) {
    if (object != nullptr)
        object->SetActive(shown);
}

void SetAllShown(const std::vector<ObjectRef>& objects, bool shown) {
    for (const auto& object : objects)
        SetShown(object, shown);
}

void SetChildrenShown(GameObject* parent, bool shown) {
    if (parent == nullptr)
        return;
    for (size_t i = 0; i < parent->ChildCount(); ++i)
        parent->Child(i)->SetActive(shown);
}

GameObject* ChildNamed(const ObjectRef& parent, std::string_view name) {
    return parent ? parent->FindChild(name) : nullptr;
}

// A null parent returns null silently; only a missing child is logged. The message counts from 1,
// so a failed lookup of index 2 for "vehicle" reads "vehicle 3 is missing from" and the parent's
// name.
GameObject* ChildOrError(GameObject* parent, int index, std::string_view what) {
    if (parent == nullptr)
        return nullptr;
    GameObject* child = parent->Child(index);
    if (child == nullptr)
        engine::Log::Error(std::string(what) + " " + std::to_string(index + 1) + " is missing from " +
                           parent->name());
    return child;
}

// The message gives the index as passed, counting from 0, unlike ChildOrError. An entry that is in
// range but empty returns null without a log line.
GameObject* EntryOrError(const std::vector<ObjectRef>& objects, int index, std::string_view what) {
    if (index >= 0 && static_cast<size_t>(index) < objects.size())
        return objects[static_cast<size_t>(index)].Get();
    engine::Log::Error(std::string(what) + ": no entry " + std::to_string(index) + " among " +
                       std::to_string(objects.size()));
    return nullptr;
}

void IncrementKey(std::string_view key) {
    const int value = engine::Prefs::GetInt(key);
    // Stops at the largest int, since adding one there would overflow, which is undefined for
    // signed values.
    if (value < std::numeric_limits<int>::max())
        engine::Prefs::SetInt(key, value + 1);
}

AdsManager* Ads() {
    return AdsManager::Instance.Value().Get();
}

void SetAudioMuted(GameObject* root, bool muted) {
    if (root == nullptr)
        return;
    for (auto* source : root->GetComponentsInChildren<engine::AudioSource>(true))
        source->mute = muted;
}

// Finds the sound holder by its tag on each call, so nothing needs wiring up; without a holder or
// its component the call does nothing.
void SetVehicleSoundsOn(bool on) {
    GameObject* holder = GameObject::FindWithTag("vehicle_audio_off");
    auto* sounds = holder != nullptr ? holder->GetComponent<vehicle_audio_off>() : nullptr;
    if (sounds == nullptr)
        return;
    if (on)
        sounds->on_all_audio_sources();
    else
        sounds->off_all_audio_sources();
}

VehicleController* ControllerOf(const GameObject& vehicle) {
    return vehicle.GetComponent<VehicleController>();
}

// Freezes Z only, leaving X and Y free, so the vehicle can still settle on the ramp.
// ClearConstraints is the matching release and picks controller or body in the same order.
void LockWorldZ(GameObject& vehicle) {
    if (auto* controller = ControllerOf(vehicle))
        controller->SetPositionConstraints({.x = false, .y = false, .z = true});
    else if (auto* body = vehicle.GetComponent<engine::Rigidbody>())
        body->SetConstraints(engine::kFreezePositionZ);
}

void ClearConstraints(GameObject& vehicle) {
    if (auto* controller = ControllerOf(vehicle))
        controller->ClearConstraints();
    else if (auto* body = vehicle.GetComponent<engine::Rigidbody>())
        body->SetConstraints(engine::kFreezeNone);
}

void MakeKinematic(GameObject& vehicle) {
    if (auto* controller = ControllerOf(vehicle))
        controller->SetKinematic(true);
    else if (auto* body = vehicle.GetComponent<engine::Rigidbody>())
        body->SetKinematic(true);
}

// With a controller, Teleport does the whole move and the function returns early. Otherwise the
// transform is set directly and both velocities are zeroed, so that the body does not carry its
// old speed or spin into the new place.
void Place(GameObject& vehicle, engine::Vector3 position, engine::Quaternion rotation) {
    if (auto* controller = ControllerOf(vehicle)) {
        controller->Teleport(position, rotation);
        return;
    }
    vehicle.transform().SetPositionAndRotation(position, rotation);
    if (auto* body = vehicle.GetComponent<engine::Rigidbody>()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
}

}  // namespace gameplay
