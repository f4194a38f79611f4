#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

class AdsManager;

namespace platform::vehicle {
class VehicleController;
}

// Small steps the gameplay behaviours share. Each one skips what the scene does not provide, so a
// missing optional reference never stops the operation that called it.
namespace gameplay {

using ObjectRef = engine::Ref<engine::GameObject>;

void SetShown(engine::GameObject* object, bool shown);
inline void SetShown(const ObjectRef& object, bool shown) {
    SetShown(object.Get(), shown);
}
void SetAllShown(const std::vector<ObjectRef>& objects, bool shown);
void SetChildrenShown(engine::GameObject* parent, bool shown);

// A direct child by name (the dialogs under GeneralUI), or null.
engine::GameObject* ChildNamed(const ObjectRef& parent, std::string_view name);
// The child at index. When the parent exists but has no such child, one error-log line names `what`.
engine::GameObject* ChildOrError(engine::GameObject* parent, int index, std::string_view what);
// The entry at index, or null with one error-log line naming `what`.
engine::GameObject* EntryOrError(const std::vector<ObjectRef>& objects, int index, std::string_view what);

// Adds one to a stored counter, stopping at the largest value a key holds.
void IncrementKey(std::string_view key);

// The live ad controller, or null.
AdsManager* Ads();
// Every audio source on the object and below it, hidden ones included, so a track shown later
// follows the setting too.
void SetAudioMuted(engine::GameObject* root, bool muted);
// The vehicle's sound objects, on the object tagged "vehicle_audio_off".
void SetVehicleSoundsOn(bool on);

// The vehicle package's controller on this object, or null.
platform::vehicle::VehicleController* ControllerOf(const engine::GameObject& vehicle);
// These act through the vehicle's controller when it has one, else on its plain physics body.
void LockWorldZ(engine::GameObject& vehicle);
void ClearConstraints(engine::GameObject& vehicle);
void MakeKinematic(engine::GameObject& vehicle);
// Same world pose, at rest.
void Place(engine::GameObject& vehicle, engine::Vector3 position, engine::Quaternion rotation);

}  // namespace gameplay
