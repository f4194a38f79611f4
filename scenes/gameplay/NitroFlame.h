#pragma once

#include "engine/objects/GameObject.h"
#include "platform/vehicle/VehicleTuning.h"
#include "scenes/gameplay/VehicleShapes.h"

namespace scenes::gameplay_scene {

// The nitro flame at a configured vehicle's tailpipe: "Nitro" (the plain flame, hidden until a boost) with
// "NosLevel_0" and "NosLevel_1", the upgraded flames that only vehicle 1 uses, inside it.
void MountNitroFlame(engine::GameObject* vehicle, int number, const platform::vehicle::VehicleTuning& tuning,
                     const VehicleMounts& mounts);

// Points every configured vehicle's camera reference at the follow camera and registers the nitro
// effect for this run.
void ConnectNitro(engine::GameObject* configuredVehicles, engine::GameObject* followCamera);

}  // namespace scenes::gameplay_scene
