#include "scenes/gameplay/Cameras.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/render/Rendering.h"
#include "game/cameras/CameraController.h"
#include "game/input/UIDrag1.h"
#include "game/input/myInputManager.h"
#include "platform/touch_input/DragArea.h"
#include "scenes/gameplay/UiKit.h"

namespace scenes::gameplay_scene {

using engine::GameObject;
using Direction = LookAtVehicleCamera::FollowCameraDirection;

namespace {

// A 200-unit drag turns the view about 25 degrees, most of it in the first half second.
constexpr float kDragSensitivity = 0.014f;
constexpr float kTurnLerpRate = 0.1f;
constexpr int kLookAtCameraDepth = 2;

// Between the steering pads and the pedals, clear of both.
constexpr ui::Place kDragPlace{ui::kCentre, {0, 90}, {620, 340}};

void BuildDragTurn(const CameraParts& parts) {
    // Created after the interface, so it reads the drag area's movement of the same frame.
    GameObject::Create("InputManager")->AddComponent<myInputManager>();
    if (GameObject* pivot = parts.vehicleCamera->Child(0))
        pivot->AddComponent<CameraController>()->_lerpRate = kTurnLerpRate;
    GameObject* area = ui::Widget("CameraDrag", parts.vehicleControls, kDragPlace);
    ui::Backdrop(*area, {1, 1, 1, 0});
    area->AddComponent<platform::touch_input::DragArea>()->sensitivity = kDragSensitivity;
    area->AddComponent<UIDrag1>();
}

// Beside the jump across the course's direction, or from above where the course runs along the world's
// x axis and a side point would lie ahead of or behind the car.
Direction SideOf(const GameObject& zone) {
    const engine::Vector3 along = zone.transform().Forward();
    return std::abs(along.x) > std::abs(along.z) ? Direction::Up : Direction::Left;
}

LookAtVehicleCamera* BuildLookAtCamera() {
    GameObject* marker = GameObject::Create("LookAtTarget");
    GameObject* object = GameObject::Create("LookAtCamera");
    object->SetActive(false);
    object->AddComponent<engine::Camera>()->depth = kLookAtCameraDepth;
    auto* camera = object->AddComponent<LookAtVehicleCamera>();
    camera->cameraType = LookAtVehicleCamera::CameraType::Follow;
    camera->moveTowardsPoint = marker;
    return camera;
}

}  // namespace

void LookAtCameraCue::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Player") || !camera)
        return;
    camera->followCameraDirection = direction;
    if (lens)
        lens->SetEnabled(false);
    camera->gameObject()->SetActive(true);
}

void LookAtCameraCue::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject()->CompareTag("Player") && camera)
        camera->SetFollowBack(true);
}

void BuildCameras(const CameraParts& parts) {
    BuildDragTurn(parts);
    LookAtVehicleCamera* camera = BuildLookAtCamera();
    GameObject* pivot = parts.vehicleCamera->Child(0);
    GameObject* lens = pivot != nullptr ? pivot->Child(0) : nullptr;
    // The last jump of a course with more than one: the finale seen from the side.
    for (const CourseSlot& slot : *parts.courses) {
        if (!slot.course || slot.course->jumpZones.size() < 2)
            continue;
        GameObject* zone = slot.course->jumpZones.back().Get();
        auto* cue = zone->AddComponent<LookAtCameraCue>();
        cue->camera = camera;
        cue->direction = SideOf(*zone);
        cue->lens = lens != nullptr ? lens->GetComponent<engine::Camera>() : nullptr;
    }
}

}  // namespace scenes::gameplay_scene
