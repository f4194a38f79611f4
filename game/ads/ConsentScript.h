#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// The consent screen of the first scene.
class ConsentScript : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> dialog;

    // Decline; also what the loading bar calls when it is full. Goes on to the menu.
    void No();
};
