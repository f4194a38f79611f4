#pragma once

#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/GameObject.h"
#include "game/cameras/LookAtVehicleCamera.h"
#include "scenes/gameplay/Courses.h"

// The gameplay scene's cameras around the vehicle camera: the drag that turns its view, and the look-at
// camera that flies out over a course's last jump and back.
namespace scenes::gameplay_scene {

// On a jump zone: when the player's body enters, the look-at camera takes the view from the vehicle
// camera's lens and flies to its side point; when it leaves, the camera flies back and hands over.
class LookAtCameraCue : public engine::Behaviour {
  public:
    engine::Ref<LookAtVehicleCamera> camera;
    LookAtVehicleCamera::FollowCameraDirection direction = LookAtVehicleCamera::FollowCameraDirection::Left;
    engine::Ref<engine::Camera> lens;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

struct CameraParts {
    engine::GameObject* vehicleCamera = nullptr;    // its first child is the pivot, then the lens
    engine::GameObject* vehicleControls = nullptr;  // the HUD's driving controls, where the drag area goes
    const std::vector<CourseSlot>* courses = nullptr;
};

void BuildCameras(const CameraParts& parts);

}  // namespace scenes::gameplay_scene
