#pragma once

#include "engine/objects/Behaviour.h"

// Merges the meshes of its object and of its shown descendants into one mesh on its own renderer when
// it first runs, one draw instead of many; the parts' objects are hidden. The parts keep where they
// were, wherever the object stands, turns or is scaled.
class ExampleClass : public engine::Behaviour {
  public:
    void Start() override;
};
