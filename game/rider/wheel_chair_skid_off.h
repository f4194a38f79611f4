#pragma once

#include "engine/objects/Behaviour.h"

// Silences the skid sound on its object: this vehicle rolls without one.
class wheel_chair_skid_off : public engine::Behaviour {
  public:
    void Start() override;
};
