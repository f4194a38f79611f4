#pragma once

#include "engine/objects/Behaviour.h"

// A trigger volume that shows all of its children the first time the player's body enters it.
class ActivatePlaneAnimation : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    bool activate = false;
};
