/*
 * Pointer events only add up movement, and Update hands the sum to the axes once per frame and
 * clears it, so several drags within one frame count together.
 */
#include "platform/touch_input/DragArea.h"

#include <cmath>

#include "engine/input/Input.h"

namespace platform::touch_input {

void DragArea::OnPointerDown(const engine::PointerEvent&) {
    held_ = true;
}

void DragArea::OnDrag(const engine::PointerEvent& event) {
    // One NaN delta would spoil the whole frame's sum, so such an event is dropped and the others
    // still count.
    if (held_ && std::isfinite(event.delta.x) && std::isfinite(event.delta.y))
        moved_ = moved_ + event.delta;
}

void DragArea::OnPointerUp(const engine::PointerEvent&) {
    held_ = false;
}

void DragArea::Update() {
    const engine::Vector2 moved = moved_;
    moved_ = {};
    if (moved.x != 0 || moved.y != 0) {
        Publish(moved * sensitivity);
    } else if (published_) {
        Publish({});
    }
}

void DragArea::OnDisable() {
    held_ = false;
    moved_ = {};
    if (published_)
        Publish({});
}

void DragArea::Publish(engine::Vector2 value) {
    published_ = value.x != 0 || value.y != 0;
    TouchInput::SetAxes(horizontalAxis, verticalAxis, value.x, value.y);
}

}  // namespace platform::touch_input
