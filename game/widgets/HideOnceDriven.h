#pragma once

#include "engine/objects/Behaviour.h"

// A driving hint that goes for good once the throttle is pressed: by then it has been taken, and the
// interface showing again (after a count-down or a cut-scene) must not bring it back over the drive.
class HideOnceDriven : public engine::Behaviour {
  public:
    void Update() override;
};
