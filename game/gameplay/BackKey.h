#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// The back key in a level (Esc, a gamepad's Back, a phone's back key): on the HUD it pauses; on a
// dialog it does what that dialog's close or back button does. It acts on the topmost dialog only.
class BackKey : public engine::Behaviour {
  public:
    // While this object is shown its own back key answers, and this one leaves the press to it: one
    // press, one dialog (the level's in-scene menu, in its last seconds after PLAY).
    engine::Ref<engine::GameObject> yieldsTo;

    void Update() override;
};
