#pragma once

#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// Inside a cut-scene, shows the copy of the vehicle the player chose last ("CarNumber").
class cutscenecarenabler : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> Cars;  // vehicle n at n - 1

    void OnEnable() override;
};
