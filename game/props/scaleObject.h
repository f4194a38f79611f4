#pragma once

#include "engine/objects/Behaviour.h"

// Each time its object shows, closes its animation ("close") three seconds of game time later.
class scaleObject : public engine::Behaviour {
  public:
    static constexpr double CloseDelaySeconds = 3.0;

    const engine::CallTable& Calls() const override;
    void OnEnable() override;

    void _Update();
};
