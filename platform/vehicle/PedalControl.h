#pragma once

#include <string>

#include "engine/objects/Component.h"
#include "engine/ui/Widgets.h"

namespace platform::vehicle {

// An on-screen pedal: held from the moment the pointer presses its widget until it is released, or while
// the keyboard or the automation driver holds it. While held it can also feed an input axis, so the
// accelerator pedal drives "Throttle" and the brake pedal "Brake" without any other glue.
class PedalControl : public engine::Component, public engine::PointerHandler {
  public:
    // The axis fed while held ("" feeds none), and the value it reads then; it reads 0 once released.
    std::string axis;
    float heldValue = 1.0f;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    // Hiding keeps the pedal held: the finger is still on it through an interface switch, and its release
    // still reaches the pedal. A destroyed pedal lets go, so a scene left with it held drives nothing.
    void OnDestroy() override;

    // Held by a source other than the pointer; the pedal is held while either holds it.
    void SetHeld(bool held);
    bool IsHeld() const { return pointerHeld_ || setHeld_; }

  private:
    void Change(bool& source, bool held);

    bool pointerHeld_ = false;
    bool setHeld_ = false;
};

}  // namespace platform::vehicle
