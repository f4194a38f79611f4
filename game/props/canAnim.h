#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

namespace engine {
class Animator;
}

// A trigger volume that fires its animator's "Rotate Animation" each time the player's vehicle enters.
class canAnim : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> animationController;

    void OnTriggerEnter(engine::Collider& other) override;
};
