/*
 * Switches the vehicle camera's view flags and the vehicle's balancing as the player enters and
 * leaves a trigger. Both handlers go through Switch, which finds the camera and the vehicle
 * through GameManager at that moment.
 */
#include "game/cameras/EnableLookAtCamera.h"

#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "game/gameplay/GameManager.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"

void EnableLookAtCamera::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Player"))
        return;
    // The draw sets one flag and clears the other: 1 selects MM, 0 selects jump.
    const int r = engine::Random::Range(0, 2);
    Switch(r == 1, r == 0, true);
}

void EnableLookAtCamera::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject()->CompareTag("Player"))
        Switch(false, false, false);
}

void EnableLookAtCamera::Switch(bool mm, bool jump, bool balance) {
    const GameManager* manager = GameManager::instance.Value().Get();
    if (manager == nullptr)
        return;
    engine::GameObject* cameraObject = manager->VehicleCamera.Get();
    // Camera and vehicle are looked up separately, so a missing one does not keep the other from
    // being switched.
    if (auto* camera = cameraObject != nullptr ? cameraObject->GetComponent<platform::vehicle::FollowCamera>()
                                               : nullptr) {
        camera->MM = mm;
        camera->jump = jump;
    }
    engine::GameObject* vehicle = manager->currentVehicle.Get();
    if (auto* controller =
            vehicle != nullptr ? vehicle->GetComponent<platform::vehicle::VehicleController>() : nullptr)
        controller->SetCanBalance(balance);
}
