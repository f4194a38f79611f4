/*
 * Forwards named axis reads and writes to the engine's input state and keeps none of its own, so
 * every source is seen alike.
 */
#include "platform/touch_input/TouchInput.h"

#include "engine/input/Input.h"

namespace platform::touch_input {

float TouchInput::GetAxis(std::string_view name) {
    return engine::Input::GetAxis(name);
}

void TouchInput::SetAxes(std::string_view horizontal, std::string_view vertical, float x, float y) {
    engine::Input::SetAxis(horizontal, x);
    engine::Input::SetAxis(vertical, y);
}

}  // namespace platform::touch_input
