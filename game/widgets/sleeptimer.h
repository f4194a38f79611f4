#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/ClassWide.h"
#include "engine/objects/Object.h"

// Keeps the screen awake for the whole run. Its object survives scene loads; the copy that every
// reload of its scene builds removes itself, so one keeper lives at a time.
class sleeptimer : public engine::Behaviour {
  public:
    static inline engine::ClassWide<engine::Ref<sleeptimer>> instance{};

    void Start() override;
};
