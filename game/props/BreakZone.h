#pragma once

#include "engine/objects/Behaviour.h"

// A trigger volume that swaps a body's drag and angular drag for its own while the body is inside.
class BreakZone : public engine::Behaviour {
  public:
    float drag = 2.0f;
    float angular_Drag = 2.0f;
    float oldDrag = 0.0f;
    float old_angular_Drag = 0.0f;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
