#pragma once

#include "engine/objects/GameObject.h"
#include "scenes/gameplay/VehicleShapes.h"

namespace scenes::gameplay_scene {

// The gun of a configured vehicle, "Weapon" under its "Model": a mount, a turret and a barrel pointing
// ahead, at the body's gun mount: on the cabin's roof, or on the bonnet of an open vehicle, clear of its
// rider. It hides itself in race mode.
engine::GameObject* MountWeapon(engine::GameObject* model, const VehicleMounts& mounts);

}  // namespace scenes::gameplay_scene
