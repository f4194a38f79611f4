#pragma once

#include "engine/objects/Behaviour.h"

// Keeps its object hidden in race mode, however often something shows it again.
class multiplyer_mode_childs_off : public engine::Behaviour {
  public:
    void OnEnable() override;
    void Start() override;

  private:
    void HideInRaceMode();
};
