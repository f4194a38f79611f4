#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// Plays a short cut-scene each time its object is shown: the cut-scene shows with the interface hidden
// for `Time` seconds of game time, then hides and gives the interface back.
class oneenablecs2 : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> CutScene;
    float Time = 0.0f;

    void OnEnable() override;
    const engine::CallTable& Calls() const override;

    void cutscenex();
};
