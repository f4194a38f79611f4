#pragma once

#include "engine/objects/Behaviour.h"

// A vehicle's weapon: races are run unarmed, so in race mode it hides itself when it first runs.
class weapon_on_off : public engine::Behaviour {
  public:
    void Start() override;
};
