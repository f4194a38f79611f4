#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/ui/Event.h"

// The diamonds the player has picked up in this scene.
class PlayerInventory : public engine::Behaviour {
  public:
    int NumberOfDiamonds = 0;
    engine::Event<PlayerInventory&> OnDiamondCollected;

    void DiamondCollected();
};
