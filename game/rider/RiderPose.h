#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"
#include "engine/render/Rendering.h"

// Plays the rider's animation: the controller on the rider's animator picks a lean of the upper body,
// which the pivots ease towards. A controller the table does not know leaves the lean where it is.
class RiderPose : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::GameObject>> pivots;         // turned about their local x axis
    std::map<std::string, float, std::less<>> leanByController;  // degrees, forward positive
    float degreesPerSecond = 90.0f;

    void Update() override;
    float Lean() const { return lean_; }

  private:
    float lean_ = 0.0f;
};
