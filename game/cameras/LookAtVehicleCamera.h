#pragma once

#include "engine/math/Math.h"
#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// A second camera aimed at the player's vehicle: it flies from the vehicle camera's place to a point
// beside or above the vehicle (Follow), or sits at a fixed point (LookAt), and on request flies back and
// hands the view to the vehicle camera again, hiding itself.
class LookAtVehicleCamera : public engine::Behaviour {
  public:
    enum class CameraType { LookAt = 0, Follow = 1 };
    enum class FollowCameraDirection { Left = 0, Right = 1, Up = 2 };

    CameraType cameraType = CameraType::Follow;
    FollowCameraDirection followCameraDirection = FollowCameraDirection::Left;
    engine::Ref<engine::GameObject> moveTowardsPoint;  // marks the follow mode's current target
    engine::Ref<engine::GameObject> lookAtPoint;
    float offset = 20;
    engine::Vector3 direction;  // world axes, from followCameraDirection and offset
    float moveSpeed = 80;
    float moveBackSpeed = 60;  // grows on every returning frame and is never reset
    bool followBack = false;

    void OnEnable() override;
    void Update() override;
    const engine::CallTable& Calls() const override;

    void SetFollowBack(bool back);

  private:
    // The vehicle's object, or null; the loss of a vehicle the camera was watching is logged once.
    engine::GameObject* WatchedVehicle();
    void MoveTowards(engine::Vector3 point, float speed);
    void HandBack();

    bool watching_ = false;
};
