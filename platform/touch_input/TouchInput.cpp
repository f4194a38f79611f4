#include "platform/touch_input/TouchInput.h"

#include "engine/input/Input.h"

namespace platform::touch_input {

float TouchInput::GetAxis(std::string_view name) {
    return engine::Input::GetAxis(name);
}

}  // namespace platform::touch_input
