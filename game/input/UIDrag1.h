#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Widgets.h"

class touchcontroller;

// Notes drags on its control in the log: "working down" at every drag step, "working up" when the drag
// ends. They are traces of normal play, not faults, so they stay off the terminal's error lines.
class UIDrag1 : public engine::Component, public engine::PointerHandler {
  public:
    engine::Ref<touchcontroller> target;  // not used by the control

    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

  private:
    bool isPressing = false;
};
