#pragma once

#include "engine/objects/Behaviour.h"

// The back key in the main menu (Esc, a gamepad's Back, a phone's back key): it closes the dialog or
// panel in front, goes back one panel on the way from home to a level, and on home asks whether to
// leave the game. Once a level is loading it does nothing.
class MenuBackKey : public engine::Behaviour {
  public:
    void Update() override;
};
