#pragma once

#include "engine/objects/Behaviour.h"

namespace platform::racing {

// On the finish line's trigger: tells the live race manager which vehicle crossed. Only solid parts of
// a vehicle count, so a pick-up reach or sensor on it does not cross early.
class FinishLine : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace platform::racing
