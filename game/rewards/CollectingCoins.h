#pragma once

#include "engine/objects/Behaviour.h"

// A coin on the track: the player's vehicle touching it pays `CheckPointPassingPoints`, starts the
// coin pop-up and removes the coin.
class CollectingCoins : public engine::Behaviour {
  public:
    int coins = 0;  // the balance after the pick-up

    void OnTriggerEnter(engine::Collider& other) override;
};
