#pragma once

#include "engine/objects/Behaviour.h"

// The back key in a level (Esc, a gamepad's Back, a phone's back key): on the HUD it pauses; on a
// dialog it does what that dialog's close or back button does. It acts on the topmost dialog only.
class BackKey : public engine::Behaviour {
  public:
    void Update() override;
};
