#pragma once

#include <cstdint>

#include "engine/objects/Behaviour.h"

// Turns its object about the vertical by the pointer's drags, easing the turn out after the finger
// stops. Listens to myInputManager's MouseMoved from its first run until it is destroyed.
class CameraController : public engine::Behaviour {
  public:
    float _lerpRate = 0.1f;  // 0..1: the share of the accumulated drag let go each frame
    float _xRotation = 0;
    float _yYRotation = 0;  // accumulated and eased, not applied

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Rotate(float xMovement, float yMovement);

  private:
    std::uint64_t listener_ = 0;
};
