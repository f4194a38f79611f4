/*
 * Gathers SDL events into held state and immediate engine calls, then turns what is held into the
 * player's axes once a frame. Handle sorts each event: presses, moves and typed text go straight
 * to the engine's input state or UserInterface, while held keys and pad buttons are noted in maps
 * and flags. FinishEvents must follow the frame's events, because Held reads those notes, AxesFrom
 * combines them and Write passes on the differences. The interface gets first refusal of key
 * presses, so a press it takes is not noted as held. One flag, keysInCharge_, follows which kind
 * of device was used last and decides whether a focus outline is shown.
 */
#include "app/window/InputMapper.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UserInterface.h"
#include "platform/vehicle/VehicleController.h"

namespace window {
namespace {

using engine::Vector2;

// A share of the stick's full travel, on the same 0..1 scale that AxisValue yields.
constexpr float kStickDeadZone = 0.18f;

float DeadZone(float value) {
    if (std::abs(value) < kStickDeadZone)
        return 0.0f;
    // Rescaled so that just past the dead zone is a small value, not a jump.
    return std::copysign((std::abs(value) - kStickDeadZone) / (1.0f - kStickDeadZone), value);
}

// SDL reports -32768..32767, so dividing by 32767 puts the lowest reading just past -1; the clamp
// brings it back.
float AxisValue(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f, -1.0f, 1.0f);
}

// Looked up at each use instead of being kept as a member, so calls go to the input state bound at
// that moment.
engine::InputState& State() {
    return engine::Binding<engine::InputState>::Get();
}

}  // namespace

// Keys count as full deflection and are added to the analog values before the clamp. Right key
// with the stick at -0.59 steers 1 - 0.5 = 0.5; up key with the trigger at 0.4 gives 1.4, cut to
// 1. Opposite keys held together cancel out.
PlayerAxes AxesFrom(const HeldControls& held) {
    float keyX = (held.right ? 1.0f : 0.0f) - (held.left ? 1.0f : 0.0f);
    float keyY = (held.up ? 1.0f : 0.0f) - (held.down ? 1.0f : 0.0f);
    float stickX = DeadZone(held.stickX);
    // SDL's stick y grows downwards while the vertical axis grows upwards, hence the minus.
    float stickUp = -DeadZone(held.stickY);
    PlayerAxes axes;
    axes.steer = std::clamp(keyX + stickX, -1.0f, 1.0f);
    // One signed key value feeds two one-sided axes: up (1) gives throttle 1 and brake 0, down
    // (-1) the reverse. The stick's y is left out here and moves only the vertical axis.
    axes.throttle =
        std::clamp(std::max(keyY, 0.0f) + std::clamp(held.throttleTrigger, 0.0f, 1.0f), 0.0f, 1.0f);
    axes.brake = std::clamp(std::max(-keyY, 0.0f) + std::clamp(held.brakeTrigger, 0.0f, 1.0f), 0.0f, 1.0f);
    // Boost is the one axis that goes beyond 1: it is 2 while held.
    axes.boost = held.boost ? 2.0f : 0.0f;
    axes.handbrake = held.handbrake ? 1.0f : 0.0f;
    axes.horizontal = axes.steer;
    axes.vertical = std::clamp(keyY + stickUp, -1.0f, 1.0f);
    return axes;
}

// Scancodes name the key's place on the keyboard, not its letter, so W, A, S and D stay together
// on other layouts. Several SDL keys may share one engine key, as both shifts do.
std::optional<engine::Key> KeyFor(SDL_Scancode scancode) {
    using engine::Key;
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_F1:
            return Key::F1;
        case SDL_SCANCODE_P:
            return Key::P;
        case SDL_SCANCODE_R:
            return Key::R;
        case SDL_SCANCODE_N:
            return Key::N;
        // No engine key, but OnKey still records the scancode as held, so Held can look it up.
        default:
            return std::nullopt;
    }
}

// A failed start is only logged: the keyboard and mouse work without the gamepad subsystem. Pads
// already plugged in need no search here, as SDL announces them with device-added events too.
InputMapper::InputMapper() {
    padsAvailable_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!padsAvailable_)
        engine::Log::Info(std::string("window: no gamepad support (") + SDL_GetError() +
                          "); keyboard and mouse only");
}

InputMapper::~InputMapper() {
    // Pads are closed while their subsystem still runs. The subsystem is reference counted, so it
    // is released only if the constructor's own start succeeded.
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
    if (padsAvailable_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void InputMapper::Handle(const SDL_Event& event, Vector2 windowSize) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            // Keys and fingers released while another window has focus never arrive: let go of everything.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                keys_.clear();
                LiftFingers(windowSize);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            OnKey(event.key);
            break;
        case SDL_TEXTINPUT:
            // SDL sends typed characters apart from key events, with layout and shift already
            // applied, so no key is turned into a letter here.
            engine::UserInterface::TypeText(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            // A touch screen's first finger comes as mouse events too; the finger events carry it.
            if ((event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which) !=
                SDL_TOUCH_MOUSEID)
                OnMouse(event, windowSize);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            // SDL may make touches from the mouse; the mouse events carry those.
            if (event.tfinger.touchId != SDL_MOUSE_TOUCHID)
                OnFinger(event.tfinger, windowSize);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
                // In an added event, which is a device index that can change as pads come and go.
                // The map is keyed by the joystick's instance id instead, which stays the same
                // while the pad is connected.
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                const char* name = SDL_GameControllerName(pad);
                engine::Log::Info(std::string("window: gamepad connected: ") +
                                  (name != nullptr ? name : "unnamed"));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            // In a removed event, which is already the instance id, so it can be looked up
            // directly. A pad that never opened is not in the map and is passed over.
            auto it = pads_.find(event.cdevice.which);
            if (it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                engine::Log::Info("window: gamepad disconnected; keyboard still drives");
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            OnPadButton(event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
    }
}

// The order of the tests decides who gets the key: a focused text field first, then menu
// navigation, then the game. A key taken by either of the first two returns before it is marked as
// held.
void InputMapper::OnKey(const SDL_KeyboardEvent& key) {
    bool down = key.type == SDL_KEYDOWN;
    SDL_Scancode code = key.keysym.scancode;
    // Only presses hand charge to the keys; the release of a key held since before a mouse move
    // does not bring the focus outline back.
    keysInCharge_ = keysInCharge_ || down;
    if (engine::UserInterface::FocusedField() != nullptr) {
        if (down)
            OnTypingKey(code);
        return;
    }
    std::optional<engine::Key> mapped = KeyFor(code);
    // A held arrow repeats through a menu, as in any list; a key the menu takes is not the game's.
    if (down && mapped && engine::UserInterface::Navigate(*mapped))
        return;
    // Must come after Navigate: menus want the repeats, while the engine should see a single press
    // for one long hold.
    if (down && key.repeat != 0)
        return;
    // Recorded by scancode and before the mapped test, so left and right shift stay separate here
    // and keys with no engine name are kept too.
    keys_[code] = down;
    if (down && code == SDL_SCANCODE_F1)
        helpToggle_ = true;
    if (!mapped)
        return;
    if (down) {
        State().PressKey(*mapped);
    } else {
        State().ReleaseKey(*mapped);
    }
}

// Handles only the keys that act on the field as a whole; characters reach it through
// SDL_TEXTINPUT, so other keys are dropped.
void InputMapper::OnTypingKey(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_BACKSPACE:
            engine::UserInterface::Backspace();
            break;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            // The back key ends the edit rather than going back, as a phone's keyboard does.
            engine::UserInterface::EndEdit();
            break;
        default:
            break;
    }
}

// Each button updates a held flag read by Held or goes to the engine as Escape. A press also puts
// the keys in charge, so the focus outline appears for a pad player.
void InputMapper::OnPadButton(const SDL_ControllerButtonEvent& button, bool down) {
    keysInCharge_ = keysInCharge_ || down;
    switch (button.button) {
        case SDL_CONTROLLER_BUTTON_A:
            // A is the menus' Enter and the vehicle's boost.
            if (!down || !engine::UserInterface::Navigate(engine::Key::Enter))
                padBoost_ = down;
            break;
        case SDL_CONTROLLER_BUTTON_X:
            padHandbrake_ = down;
            break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_BACK:
            // B and Back are the phone's back key, as Esc is.
            if (down && engine::UserInterface::FocusedField() != nullptr) {
                engine::UserInterface::EndEdit();
            } else if (down) {
                State().PressKey(engine::Key::Escape);
            } else {
                State().ReleaseKey(engine::Key::Escape);
            }
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            OnPadDirection(button.button, down);
            break;
        default:
            break;
    }
}

// Right is what remains after the other three tests, so the caller must pass only d-pad buttons.
// As with A, a press the menu takes is not held, and a release is always noted.
void InputMapper::OnPadDirection(Uint8 button, bool down) {
    engine::Key key = button == SDL_CONTROLLER_BUTTON_DPAD_UP     ? engine::Key::Up
                      : button == SDL_CONTROLLER_BUTTON_DPAD_DOWN ? engine::Key::Down
                      : button == SDL_CONTROLLER_BUTTON_DPAD_LEFT ? engine::Key::Left
                                                                  : engine::Key::Right;
    if (!down || !engine::UserInterface::Navigate(key))
        padDirections_[button] = down;
}

void InputMapper::OnMouse(const SDL_Event& event, Vector2 windowSize) {
    if (event.type == SDL_MOUSEMOTION) {
        OnPointerMove({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, windowSize);
        return;
    }
    const Vector2 point{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
    // The engine numbers buttons left 0, right 1; the middle and any side buttons all become 2.
    const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                       : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                                 : 2;
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        OnPointerDown(point, windowSize, button);
    } else {
        OnPointerUp(point, windowSize, button);
    }
}

// Follows each finger from down to up under a small slot number, because SDL's finger ids can be
// any value. A finger without a slot is ignored for its whole touch: its moves and its release
// find no entry in fingers_.
void InputMapper::OnFinger(const SDL_TouchFingerEvent& touch, Vector2 windowSize) {
    // SDL gives fingers in 0..1 of the window.
    const Vector2 point{touch.x * windowSize.x, touch.y * windowSize.y};
    keysInCharge_ = false;
    auto held = fingers_.find(touch.fingerId);
    if (touch.type == SDL_FINGERDOWN) {
        // A second down for a finger already held would otherwise take another slot and leave the
        // first one pressed.
        if (held != fingers_.end())
            return;
        const std::optional<int> slot = FreeFingerSlot();
        if (!slot)
            return;
        fingers_[touch.fingerId] = *slot;
        engine::UserInterface::FingerDown(*slot, point, windowSize);
        return;
    }
    if (held == fingers_.end())
        return;
    if (touch.type == SDL_FINGERMOTION) {
        engine::UserInterface::FingerMove(held->second, point, windowSize);
        return;
    }
    // The slot is read through the iterator, so the erase comes last; it also frees the slot for
    // the next finger.
    engine::UserInterface::FingerUp(held->second, point, windowSize);
    fingers_.erase(held);
}

// Releases each finger where the interface last had it, since no event brings a position. A slot
// the interface does not know is skipped. If SDL still reports a release later, the emptied map
// makes OnFinger ignore it.
void InputMapper::LiftFingers(Vector2 windowSize) {
    for (const auto& [id, slot] : fingers_) {
        if (std::optional<Vector2> at = engine::UserInterface::FingerAt(slot))
            engine::UserInterface::FingerUp(slot, *at, windowSize);
    }
    fingers_.clear();
}

// Picks the lowest number not in use: with fingers in slots 0 and 1, lifting the first gives the
// next touch slot 0 again.
std::optional<int> InputMapper::FreeFingerSlot() const {
    for (int slot = 0; slot < kMaxFingers; ++slot) {
        if (std::none_of(fingers_.begin(), fingers_.end(),
                         [slot](const auto& finger) { return finger.second == slot; }))
            return slot;
    }
    return std::nullopt;
}

// The input state hears of every button, the interface only of the left one. The two take
// different y directions: in a window 720 high, a click at y 100 is 620 for the input state and
// stays 100 for the interface.
void InputMapper::OnPointerDown(Vector2 point, Vector2 windowSize, int button) {
    pointer_ = point;
    keysInCharge_ = false;
    // The engine's pointer position has y upwards from the bottom of the screen.
    State().PressPointer(button, {point.x, windowSize.y - point.y});
    if (button != 0)
        return;
    pointerDown_ = true;
    engine::UserInterface::PointerDown(point, windowSize);
    pressed_ = engine::UserInterface::HitTest(point, windowSize);
}

void InputMapper::OnPointerMove(Vector2 point, Vector2 windowSize) {
    pointer_ = point;
    keysInCharge_ = false;
    State().MovePointer({point.x, windowSize.y - point.y});
    // The interface follows the mouse only during a left-button drag, but the input state gets
    // each move.
    if (pointerDown_)
        engine::UserInterface::PointerMove(point, windowSize);
}

void InputMapper::OnPointerUp(Vector2 point, Vector2 windowSize, int button) {
    pointer_ = point;
    State().ReleasePointer(button, {point.x, windowSize.y - point.y});
    // A left release whose press was never seen, such as one begun outside the window, does not
    // reach the interface.
    if (button != 0 || !pointerDown_)
        return;
    // Cleared before PointerUp, so whatever the release sets off already finds the pointer up and
    // nothing pressed.
    pointerDown_ = false;
    pressed_ = nullptr;
    engine::UserInterface::PointerUp(point, windowSize);
}

engine::GameObject* InputMapper::shownFocus() const {
    return keysInCharge_ ? engine::UserInterface::NavigationFocus() : nullptr;
}

// Reading clears the flag, so several F1 presses between two calls count as one.
bool InputMapper::TakeHelpToggle() {
    return std::exchange(helpToggle_, false);
}

// Builds the frame's controls afresh from the maps and flags. The lookups use find because a
// missing entry means not held, and because indexing a map would insert one.
HeldControls InputMapper::Held() const {
    auto key = [this](SDL_Scancode code) {
        auto it = keys_.find(code);
        return it != keys_.end() && it->second;
    };
    auto pad = [this](int button) {
        auto it = padDirections_.find(button);
        return it != padDirections_.end() && it->second;
    };
    // Arrows held from before a menu or dialog appeared do not drive or walk behind it.
    bool arrowsFree = engine::UserInterface::NavigationLayer() == nullptr;
    auto arrow = [&](SDL_Scancode code, int padButton) {
        return arrowsFree && (key(code) || pad(padButton));
    };
    HeldControls held;
    held.up = key(SDL_SCANCODE_W) || arrow(SDL_SCANCODE_UP, SDL_CONTROLLER_BUTTON_DPAD_UP);
    held.down = key(SDL_SCANCODE_S) || arrow(SDL_SCANCODE_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    held.left = key(SDL_SCANCODE_A) || arrow(SDL_SCANCODE_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    held.right = key(SDL_SCANCODE_D) || arrow(SDL_SCANCODE_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    held.boost = key(SDL_SCANCODE_LSHIFT) || key(SDL_SCANCODE_RSHIFT) || padBoost_;
    held.handbrake = key(SDL_SCANCODE_SPACE) || padHandbrake_;
    // Several pads add up, so a sum may pass 1; AxesFrom clamps the result. The dead zone also
    // applies to the sum, not to each pad.
    for (const auto& [id, controller] : pads_) {
        held.stickX += AxisValue(controller, SDL_CONTROLLER_AXIS_LEFTX);
        held.stickY += AxisValue(controller, SDL_CONTROLLER_AXIS_LEFTY);
        held.throttleTrigger += std::max(AxisValue(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.0f);
        held.brakeTrigger += std::max(AxisValue(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0.0f);
    }
    return held;
}

// Call once after all of a frame's events: the axes show what is held at that moment, so a key
// pressed and released within one frame leaves no trace in them.
void InputMapper::FinishEvents() {
    Write(AxesFrom(Held()));
}

void InputMapper::Write(const PlayerAxes& axes) {
    // Only changes are written, so an on-screen joystick or pedal that sets the same axes keeps its
    // value while the keyboard and gamepad are left alone.
    engine::InputState& state = State();
    // Holding W writes throttle 1 once and letting go writes 0 once; the frames between write
    // nothing. Since written_ starts at zero, untouched controls write nothing at the start
    // either.
    auto write = [&state](const char* name, float value, float& last) {
        if (value != last)
            state.SetAxis(name, value);
        last = value;
    };
    namespace vehicle = platform::vehicle;
    write(vehicle::kThrottleAxis, axes.throttle, written_.throttle);
    write(vehicle::kBrakeAxis, axes.brake, written_.brake);
    write(vehicle::kSteerAxis, axes.steer, written_.steer);
    write(vehicle::kBoostAxis, axes.boost, written_.boost);
    write(vehicle::kHandbrakeAxis, axes.handbrake, written_.handbrake);
    write("Horizontal", axes.horizontal, written_.horizontal);
    write("Vertical", axes.vertical, written_.vertical);
}

}  // namespace window
