#pragma once

#include "engine/objects/Behaviour.h"

// Turns its object about its own up axis by the touch package's "Mouse X" axis.
class touchcontroller : public engine::Behaviour {
  public:
    float turningSpeed = 60;  // degrees per second per unit of axis

    void Update() override;
};
