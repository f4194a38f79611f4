/*
 * Separates held state, which changes at once, from press and release events, which wait in queues
 * for a frame. BeginFrameReads moves the queued events into the frame sets, Input's static
 * functions read them there, and EndFrame clears them, so one event is seen in one frame.
 */
#include "engine/input/Input.h"

#include "engine/binding/Binding.h"

namespace engine {

void InputState::PressKey(Key key) {
    // Entering both sets lets a tap that starts and ends between two frames still read as pressed
    // in the next one, although KeyHeld is already false.
    held_.insert(key);
    pressedQueued_.insert(key);
}

void InputState::ReleaseKey(Key key) {
    held_.erase(key);
}

void InputState::PressPointer(int button, Vector2 position) {
    pointer_ = position;
    pointerHeld_.insert(button);
    pointerPressedQueued_.insert(button);
}

void InputState::ReleasePointer(int button, Vector2 position) {
    pointer_ = position;
    pointerHeld_.erase(button);
    pointerReleasedQueued_.insert(button);
}

void InputState::MovePointer(Vector2 position) {
    pointer_ = position;
}

void InputState::SetAxis(std::string_view name, float value) {
    auto it = axes_.find(name);
    // The map's std::less<> lets find take the string_view as it is; a std::string is built only
    // for a new name.
    if (it == axes_.end()) {
        axes_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

float InputState::Axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it != axes_.end() ? it->second : 0.0f;
}

void InputState::BeginFrameReads() {
    // Swapping hands over the queue, and the clear then drops what the old frame set still held,
    // so stale events cannot return.
    pressedFrame_.swap(pressedQueued_);
    pressedQueued_.clear();
    pointerPressedFrame_.swap(pointerPressedQueued_);
    pointerPressedQueued_.clear();
    pointerReleasedFrame_.swap(pointerReleasedQueued_);
    pointerReleasedQueued_.clear();
}

void InputState::EndFrame() {
    pressedFrame_.clear();
    pointerPressedFrame_.clear();
    pointerReleasedFrame_.clear();
}

namespace {
const InputState& State() {
    return Binding<InputState>::Get();
}
}  // namespace

bool Input::GetKey(Key key) {
    return State().KeyHeld(key);
}
bool Input::GetKeyDown(Key key) {
    return State().KeyPressedThisFrame(key);
}
bool Input::GetMouseButton(int button) {
    return State().PointerHeld(button);
}
bool Input::GetMouseButtonDown(int button) {
    return State().PointerPressedThisFrame(button);
}
bool Input::GetMouseButtonUp(int button) {
    return State().PointerReleasedThisFrame(button);
}
Vector2 Input::MousePosition() {
    return State().PointerPosition();
}
float Input::GetAxis(std::string_view name) {
    return State().Axis(name);
}

void Input::SetAxis(std::string_view name, float value) {
    if (InputState* state = Binding<InputState>::Find())
        state->SetAxis(name, value);
}

}  // namespace engine
