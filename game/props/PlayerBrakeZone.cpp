/*
 * Brakes the player's vehicle hard when it enters above a speed threshold, and undoes the physics
 * changes later. Entry saves the body's mass, drag and angular drag before raising them. Leaving
 * the zone, the vehicle going inactive and the zone being disabled all restore them through
 * RestoreBody. The flag is_parameters_change is true while the raised values are in force, and it
 * keeps each save paired with one restore.
 */
#include "game/props/PlayerBrakeZone.h"

#include "engine/physics/Rigidbody.h"
#include "game/core/Numbering.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SceneSteps.h"
#include "game/props/VehicleContact.h"
#include "platform/vehicle/VehicleController.h"

namespace {

// The vehicle the player drives: child VehicleNum - 1 of the configured vehicles.
engine::GameObject* CurrentVehicle() {
    GameManager* manager = GameManager::instance.Value().Get();
    if (manager == nullptr)
        return nullptr;
    return gameplay::ChildOrError(manager->ConfiguredVehicles.Get(),
                                  core::VehicleIndex(GameManager::VehicleNum), "vehicle");
}

}  // namespace

void PlayerBrakeZone::OnTriggerEnter(engine::Collider& other) {
    // Already braking: saving again would take the doubled values for the vehicle's own.
    if (!props::IsPlayer(other) || is_parameters_change)
        return;
    engine::GameObject* vehicle = CurrentVehicle();
    if (vehicle == nullptr)
        return;
    auto* controller = gameplay::ControllerOf(*vehicle);
    auto* body = vehicle->GetComponent<engine::Rigidbody>();
    // A vehicle at exactly the threshold is not braked.
    if (controller == nullptr || body == nullptr || !(controller->Speed() > SpeedThreshold))
        return;
    angular_default_drag = body->angularDrag();
    default_mass = body->mass();
    default_drag = body->drag();
    body->SetMass(default_mass * 2);
    body->SetDrag(default_drag * 6);
    body->SetAngularDrag(angular_default_drag * 6);
    // If 100 is above the threshold, a vehicle at speed 100 with mass 1000 and drag 0.1 goes on at
    // speed 10 with mass 2000 and drag 0.6.
    controller->SetSpeed(controller->Speed() / 10);
    is_parameters_change = true;
    // Restoring uses this reference and does not look up the current vehicle again, so the saved
    // values go back to the body they came from.
    brakedVehicle_ = vehicle;
}

void PlayerBrakeZone::OnTriggerExit(engine::Collider& other) {
    if (!props::IsPlayer(other) || !is_parameters_change)
        return;
    // Taken before RestoreBody, which resets the reference.
    engine::GameObject* vehicle = brakedVehicle_.Get();
    RestoreBody();
    // Triples whatever speed is left, so 10 becomes 30; a restore from Update or OnDisable leaves
    // the speed alone.
    if (auto* controller = vehicle != nullptr ? gameplay::ControllerOf(*vehicle) : nullptr)
        controller->SetSpeed(controller->Speed() * 3);
}

void PlayerBrakeZone::Update() {
    // Covers a vehicle that is hidden or destroyed inside the zone, for which no exit may arrive.
    if (is_parameters_change && !(brakedVehicle_ && brakedVehicle_->activeInHierarchy()))
        RestoreBody();
}

void PlayerBrakeZone::OnDisable() {
    // A hidden zone reports no exit either.
    if (is_parameters_change)
        RestoreBody();
}

void PlayerBrakeZone::RestoreBody() {
    // With the vehicle gone there is nothing to write back, but the flag is still cleared so the
    // zone can brake again.
    if (engine::GameObject* vehicle = brakedVehicle_.Get()) {
        if (auto* body = vehicle->GetComponent<engine::Rigidbody>()) {
            body->SetAngularDrag(angular_default_drag);
            body->SetMass(default_mass);
            body->SetDrag(default_drag);
        }
    }
    is_parameters_change = false;
    brakedVehicle_.Reset();
}
