#include "game/input/myInputManager.h"

#include "engine/input/Input.h"
#include "platform/touch_input/TouchInput.h"

namespace {

constexpr int kPrimaryPointer = 0;

// A press and release that both fall between two frames still held the pointer for part of this one.
bool PrimaryPointerHeld() {
    return engine::Input::GetMouseButton(kPrimaryPointer) ||
           engine::Input::GetMouseButtonDown(kPrimaryPointer);
}

}  // namespace

void myInputManager::Update() {
    if (MouseMoved.Value().ListenerCount() == 0)
        return;
    if (!PrimaryPointerHeld()) {
        MouseMoved.Value().Invoke(0, 0);
        return;
    }
    _xMovement = engine::Input::GetAxis(platform::touch_input::kMouseXAxis);
    _yMovement = engine::Input::GetAxis(platform::touch_input::kMouseYAxis);
    MouseMoved.Value().Invoke(_xMovement, _yMovement);
}
