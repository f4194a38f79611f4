#pragma once

#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// A vehicle with several brake-light meshes: all glow while the on-screen brake pedal is held.
class BrakeLightsArrayOnOff : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> BrakeLights;  // empty entries are skipped
    engine::Ref<engine::GameObject> BrakeBtn;

    void Update() override;
};
