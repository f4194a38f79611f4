/*
 * Turns presses and drags into a deflection and writes it to a pair of axes. A press fixes the
 * centre that later drags are measured from. Publish keeps the stored value, the knob and the axes
 * in step.
 */
#include "platform/touch_input/Joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/PortableMath.h"
#include "engine/objects/GameObject.h"

namespace platform::touch_input {

void Joystick::OnPointerDown(const engine::PointerEvent& event) {
    const auto* rect = GetComponent<engine::RectTransform>();
    centre_ = rect != nullptr ? rect->CanvasRect().Center() : event.position;
    held_ = true;
    Deflect(event.position);
}

void Joystick::OnDrag(const engine::PointerEvent& event) {
    if (held_)
        Deflect(event.position);
}

void Joystick::OnPointerUp(const engine::PointerEvent&) {
    held_ = false;
    Publish({});
}

void Joystick::OnDisable() {
    // Only a held stick zeroes the axes, so values from another source survive.
    if (!held_)
        return;
    held_ = false;
    Publish({});
}

void Joystick::Deflect(engine::Vector2 pointer) {
    // The negated test also refuses a NaN radius; the last published value then stands.
    if (!(radius > 0) || !std::isfinite(radius))
        return;
    engine::Vector2 offset = (pointer - centre_) * (1.0f / radius);
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y))
        return;
    const float length = engine::math::Hypot(offset.x, offset.y);
    // Shortens without turning: (3, 4) has length 5 and becomes (0.6, 0.8).
    if (length > 1)
        offset = offset * (1.0f / length);
    Publish(offset);
}

void Joystick::Publish(engine::Vector2 value) {
    value_ = value;
    MoveKnob();
    TouchInput::SetAxes(horizontalAxis, verticalAxis, value.x, value.y);
}

void Joystick::MoveKnob() {
    engine::RectTransform* shown = knob.Get();
    const auto* ring = GetComponent<engine::RectTransform>();
    if (shown == nullptr || ring == nullptr)
        return;
    // Full deflection puts the knob's rim on the ring's, so it never leaves the ring.
    const float travel = std::max(0.0f, (std::min(ring->sizeDelta.x, ring->sizeDelta.y) -
                                         std::max(shown->sizeDelta.x, shown->sizeDelta.y)) *
                                            0.5f);
    // A 200-unit ring and an 80-unit knob give a travel of 60; a knob larger than the ring gets 0.
    shown->anchoredPosition = value_ * travel;
}

}  // namespace platform::touch_input
