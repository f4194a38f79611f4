/*
 * Installs a callback in the vehicle package's hooks that switches a vehicle's nitro visuals.
 * Camera and flame are handled separately, so a vehicle that lacks one still gets the other.
 */
#include "game/nitro/NitroEffect.h"

#include "engine/objects/GameObject.h"
#include "game/nitro/NosParticles.h"
#include "game/nitro/vehicle_camera_ref.h"
#include "platform/vehicle/VehicleController.h"

namespace nitro {
namespace {

void ShowNitro(engine::GameObject& vehicle, bool on) {
    if (auto* reference = vehicle.GetComponent<vehicle_camera_ref>(); reference && reference->vehicle_cam)
        reference->vehicle_cam->nitroView = on;
    auto* flame = vehicle.GetComponent<NosParticles>();
    if (flame == nullptr)
        return;
    if (flame->Nos)
        flame->Nos->SetActive(on);
    // The level flames are children of Nos and hide with it, so switching off needs no matching
    // call.
    if (on)
        flame->activeNitrogen();
}

}  // namespace

void RegisterNitroEffect() {
    platform::vehicle::VehicleHooks::Current().nitroEffect = ShowNitro;
}

}  // namespace nitro
