#pragma once

#include "engine/objects/Behaviour.h"

// A coin caught by the detector flies at the player's vehicle, following it, until the vehicle
// touches it and the coin pays.
class coinmove : public engine::Behaviour {
  public:
    bool moveCoin = false;  // once set it stays set
    int Movespeed = 0;      // world units per second

    void Update() override;
};
