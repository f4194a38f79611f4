#pragma once

#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// A vehicle's nitro flame. The vehicle package shows `Nos` while the vehicle boosts; vehicle 1 with
// `NewNos` also shows the upgraded flame that fits its "Acc" weapon level.
class NosParticles : public engine::Behaviour {
  public:
    // By "Acc" level: position 0 for level 0, 1 for level 1. Children of `Nos`, so they hide with it.
    std::vector<engine::Ref<engine::GameObject>> NosLevel;
    engine::Ref<engine::GameObject> Nos;
    bool NewNos = false;

    void Start() override;

    void activeNitrogen();
};
