/*
 * Flies or places a second camera around the current vehicle and gives the view back on request.
 * OnEnable fixes the offset and the starting place; Update then moves the camera by mode and turns
 * it to the vehicle. SetFollowBack only raises a flag, which Update acts on: Follow mode flies
 * home first, LookAt mode hands back in the same update. Vehicle and vehicle camera are looked up
 * again through GameManager, so either may be absent on a given frame.
 */
#include "game/cameras/LookAtVehicleCamera.h"

#include "engine/log/Log.h"
#include "engine/render/Rendering.h"
#include "engine/time/Time.h"
#include "game/gameplay/GameManager.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kUpBehind = -10;
constexpr float kArrivedDistance = 0.1f;
constexpr float kReturnAcceleration = 0.5f;

GameObject* VehicleCameraObject() {
    const GameManager* manager = GameManager::instance.Value().Get();
    return manager != nullptr ? manager->VehicleCamera.Get() : nullptr;
}

}  // namespace

const engine::CallTable& LookAtVehicleCamera::Calls() const {
    // Makes SetFollowBack reachable by its name, so the key has to stay as callers spell it.
    static const engine::CallTable table{{"SetFollowBack", &LookAtVehicleCamera::SetFollowBack}};
    return table;
}

void LookAtVehicleCamera::OnEnable() {
    // Clears a return left over from the last use; otherwise a re-enabled camera would head
    // straight home.
    followBack = false;
    switch (followCameraDirection) {
        case FollowCameraDirection::Left:
            direction = {offset, 0, 0};
            break;
        case FollowCameraDirection::Right:
            direction = {-offset, 0, 0};
            break;
        case FollowCameraDirection::Up:
            // The Up view also sits 10 units back along world z, so it does not look straight
            // down.
            direction = {0, offset, kUpBehind};
            break;
    }
    GameObject* vehicleCamera = VehicleCameraObject();
    if (WatchedVehicle() != nullptr && cameraType == CameraType::Follow && vehicleCamera != nullptr)
        transform().SetPosition(vehicleCamera->transform().Position());
}

void LookAtVehicleCamera::Update() {
    GameObject* vehicle = WatchedVehicle();
    if (vehicle == nullptr)
        return;
    const Vector3 target = vehicle->transform().Position();
    if (cameraType == CameraType::Follow && !followBack) {
        MoveTowards(target + direction, moveSpeed);
    } else if (cameraType == CameraType::Follow) {
        // Added per frame, not per second: from 60, the speed reaches 90 after 60 returning
        // frames. The growing speed helps close the gap to a vehicle camera that is itself moving.
        moveBackSpeed += kReturnAcceleration;
        if (GameObject* vehicleCamera = VehicleCameraObject()) {
            const Vector3 home = vehicleCamera->transform().Position();
            MoveTowards(home, moveBackSpeed);
            if (Vector3::Distance(transform().Position(), home) < kArrivedDistance)
                HandBack();
        }
    } else {
        if (lookAtPoint)
            transform().SetPosition(lookAtPoint->transform().Position());
        if (followBack)
            HandBack();
    }
    transform().LookAt(target);
}

void LookAtVehicleCamera::SetFollowBack(bool back) {
    followBack = back;
}

GameObject* LookAtVehicleCamera::WatchedVehicle() {
    const GameManager* manager = GameManager::instance.Value().Get();
    GameObject* vehicle = manager != nullptr ? manager->currentVehicle.Get() : nullptr;
    if (vehicle == nullptr && watching_)
        engine::Log::Error("LookAtVehicleCamera: the vehicle it watched is gone; the camera holds still");
    // Stored after the test above, so the loss is logged on the first frame without a vehicle and
    // again only after another has been seen.
    watching_ = vehicle != nullptr;
    return vehicle;
}

void LookAtVehicleCamera::MoveTowards(Vector3 point, float speed) {
    if (moveTowardsPoint)
        moveTowardsPoint->transform().SetPosition(point);
    // Speed is in units per second: 80 over a 0.02 s frame moves at most 1.6 units, and
    // MoveTowards does not overshoot.
    const float step = speed * static_cast<float>(engine::Time::DeltaTime());
    transform().SetPosition(Vector3::MoveTowards(transform().Position(), point, step));
}

void LookAtVehicleCamera::HandBack() {
    gameObject()->SetActive(false);
    GameObject* vehicleCamera = VehicleCameraObject();
    // The camera component to enable sits two levels down, on the first child of the vehicle
    // camera's first child.
    GameObject* pivot = vehicleCamera != nullptr ? vehicleCamera->Child(0) : nullptr;
    GameObject* lens = pivot != nullptr ? pivot->Child(0) : nullptr;
    if (auto* camera = lens != nullptr ? lens->GetComponent<engine::Camera>() : nullptr)
        camera->SetEnabled(true);
}
