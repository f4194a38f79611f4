/*
 * Turns the object against the sign of the horizontal axis, scaled by frame time: 0.5 held for one
 * second at speed 60 gives -30 degrees.
 */
#include "game/input/touchcontroller.h"

#include "engine/time/Time.h"
#include "platform/touch_input/TouchInput.h"

void touchcontroller::Update() {
    const float h = platform::touch_input::TouchInput::GetAxis(platform::touch_input::kMouseXAxis);
    if (h == 0)
        return;
    transform().Rotate({0, -(h * static_cast<float>(engine::Time::DeltaTime()) * turningSpeed), 0});
}
