#pragma once

#include <vector>

#include "engine/objects/Behaviour.h"

// The parent of a row of chests: numbers its children "0", "1", ... in child order and lists them.
class ChestBoxController : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> ChestBoxObj;  // slot i holds child i

    void Start() override;
};
