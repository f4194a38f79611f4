/*
 * Adds up pointer movement received through a myInputManager subscription and spends it as a
 * decaying turn each frame.
 */
#include "game/cameras/CameraController.h"

#include <algorithm>

#include "engine/math/Math.h"
#include "game/input/myInputManager.h"

void CameraController::Start() {
    listener_ = myInputManager::Subscribe(*this, &CameraController::Rotate);
}

void CameraController::OnDestroy() {
    myInputManager::Unsubscribe(listener_);
    listener_ = 0;
}

void CameraController::Rotate(float xMovement, float yMovement) {
    _xRotation += xMovement;
    _yYRotation += yMovement;
}

void CameraController::Update() {
    const float rate = std::clamp(_lerpRate, 0.0f, 1.0f);
    // At rate 0.1 a drag of 10 turns the object by 9, then 8.1, then 7.29, adding up to about 90.
    _xRotation = engine::math::Lerp(_xRotation, 0, rate);
    _yYRotation = engine::math::Lerp(_yYRotation, 0, rate);
    transform().SetRotation(engine::Quaternion::AngleAxis(_xRotation, engine::Vector3::Up()) *
                            transform().Rotation());
}
