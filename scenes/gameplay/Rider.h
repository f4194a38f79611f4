#pragma once

#include "engine/objects/GameObject.h"
#include "platform/vehicle/VehicleTuning.h"

// The rider of the open vehicles (the buggy and the quad bike): a low-poly figure on the seat whose
// upper body leans into the accelerator and back on the brake.
namespace scenes::gameplay_scene {

bool HasRider(int number);

// The figure alone, on show in the selection area.
engine::GameObject* BuildRiderFigure(engine::GameObject* vehicle,
                                     const platform::vehicle::VehicleTuning& tuning);
// The figure with its animator and the behaviours that pose it, and the vehicle's muted skid sound.
void BuildRider(engine::GameObject* vehicle, const platform::vehicle::VehicleTuning& tuning);
// Every configured vehicle's rider follows these pedals.
void ConnectRiders(engine::GameObject* configuredVehicles, engine::GameObject* brakePedal,
                   engine::GameObject* acceleratorPedal);

}  // namespace scenes::gameplay_scene
