#pragma once

#include <string_view>

namespace platform::touch_input {

// Named axes of the touch controls. The on-foot joystick feeds "Horizontal" and "Vertical" (-1..1, right
// and up positive); a drag area feeds "Mouse X" and "Mouse Y", the pointer movement of the frame. The
// keyboard, a gamepad or the automation driver may set the same axes on the engine's input state.
inline constexpr const char* kHorizontalAxis = "Horizontal";
inline constexpr const char* kVerticalAxis = "Vertical";
inline constexpr const char* kMouseXAxis = "Mouse X";
inline constexpr const char* kMouseYAxis = "Mouse Y";

class TouchInput {
  public:
    // The axis as it stands this frame, whoever fed it; 0 for an axis nobody has set.
    static float GetAxis(std::string_view name);
    // Sets a pair of axes together; nothing outside a runtime.
    static void SetAxes(std::string_view horizontal, std::string_view vertical, float x, float y);
};

}  // namespace platform::touch_input
