#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

namespace engine {
class Renderer;
}

// Scrolls water along u at a steady speed per second, whatever the frame rate.
class WaterMover : public engine::Behaviour {
  public:
    float speed = 0.0f;  // offset units per second

    void Awake() override;
    void Update() override;

  private:
    engine::Ref<engine::Renderer> renderer_;  // scrolled through its own material copy
    float x = 0.0f;
};
