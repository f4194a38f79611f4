#pragma once

#include "engine/objects/GameObject.h"
#include "platform/vehicle/VehicleTuning.h"

namespace scenes::gameplay_scene {

// The gun on a configured vehicle's roof, "Weapon" under its "Model": a mount, a turret and a barrel
// pointing ahead, sized from the chassis. It hides itself in race mode.
engine::GameObject* MountWeapon(engine::GameObject* model, const platform::vehicle::VehicleTuning& tuning);

}  // namespace scenes::gameplay_scene
