#pragma once

#include "engine/math/Math.h"
#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// Slides its object back and forth between where it starts and `farEnd`, easing at both ends. The
// phase follows the game clock, so props that share a period move in step however late they appear.
class move_towards : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> farEnd;
    float secondsForOneLength = 20.0f;  // one pass from end to end

    void Start() override;
    void Update() override;

  private:
    engine::Vector3 frometh;
    engine::Vector3 untoeth;
};
