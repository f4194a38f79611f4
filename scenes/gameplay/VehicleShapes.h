#pragma once

#include "engine/math/Math.h"
#include "engine/objects/GameObject.h"
#include "platform/vehicle/VehicleTuning.h"

namespace scenes::gameplay_scene {

// Where the fittings sit on a vehicle's drawn body, in the vehicle's frame.
struct VehicleMounts {
    engine::Vector3 gun;  // the foot of the gun, on the roof or the bonnet
    float gunSize = 0.4f;
    engine::Vector3 exhaust;  // the mouth of the tailpipe the nitro flame leaves from
    float exhaustRadius = 0.15f;
    engine::Vector3 brakeLight;  // the lamp on the +x side; the other one mirrors it
    engine::Vector3 brakeLightSize;
};

// The look of vehicle `number` under `model`: its body of one kind (round car, hot rod, pickup, buggy
// with its cage …), one merged mesh per material, and its wheels "Wheel_1".. in the tuning's order,
// each a pivot at its hub with a spinning "Tyre" inside, which a WheelPoses on the model's parent
// moves. Sized from the tuning, so the wheels stand where the physics puts them.
VehicleMounts BuildVehicleShape(engine::GameObject* model, int number,
                                const platform::vehicle::VehicleTuning& tuning);

}  // namespace scenes::gameplay_scene
