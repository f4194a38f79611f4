#include "platform/vehicle/PedalControl.h"

#include <cmath>

#include "engine/input/Input.h"

namespace platform::vehicle {

void PedalControl::OnPointerDown(const engine::PointerEvent&) {
    Change(pointerHeld_, true);
}

void PedalControl::OnPointerUp(const engine::PointerEvent&) {
    Change(pointerHeld_, false);
}

void PedalControl::OnDestroy() {
    Change(pointerHeld_, false);
    Change(setHeld_, false);
}

void PedalControl::SetHeld(bool held) {
    Change(setHeld_, held);
}

// The axis is written only when the held state changes, so the pedal never overrides another feeder
// (the keyboard, a gamepad) of the same axis while it is left alone.
void PedalControl::Change(bool& source, bool held) {
    const bool before = IsHeld();
    source = held;
    if (IsHeld() == before || axis.empty())
        return;
    const float value = IsHeld() && std::isfinite(heldValue) ? heldValue : 0.0f;
    engine::Input::SetAxis(axis, value);
}

}  // namespace platform::vehicle
