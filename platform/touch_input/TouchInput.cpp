#include "platform/touch_input/TouchInput.h"

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"

namespace platform::touch_input {

float TouchInput::GetAxis(std::string_view name) {
    return engine::Input::GetAxis(name);
}

void TouchInput::SetAxes(std::string_view horizontal, std::string_view vertical, float x, float y) {
    if (!engine::Runtime::HasCurrent())
        return;
    engine::InputState& input = engine::Runtime::Current().input();
    input.SetAxis(horizontal, x);
    input.SetAxis(vertical, y);
}

}  // namespace platform::touch_input
