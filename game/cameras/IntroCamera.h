#pragma once

#include "engine/objects/Behaviour.h"

// Shows its first child once the level's start delay has passed in game time, so a paused start waits.
class IntroCamera : public engine::Behaviour {
  public:
    float delayTime = 0;

    void OnEnable() override;

  private:
    engine::Sequence ShowFirstChildLater();
};
