#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Widgets.h"

namespace window {

// What the keyboard and a gamepad hold this frame, as far as driving and walking go.
struct HeldControls {
    bool up = false, down = false, left = false, right = false;
    bool boost = false, handbrake = false;
    // Gamepad: sticks -1..1 (y down as SDL reports it), triggers 0..1.
    float stickX = 0, stickY = 0;
    float throttleTrigger = 0, brakeTrigger = 0;
};

// The player's named axes: "Throttle", "Brake", "Steer", "Boost", "Handbrake" for the vehicle and
// "Horizontal", "Vertical" for walking and the touch joystick.
struct PlayerAxes {
    float throttle = 0, brake = 0, steer = 0, boost = 0, handbrake = 0;
    float horizontal = 0, vertical = 0;
    bool operator==(const PlayerAxes&) const = default;
};

// Keyboard and gamepad combine; each axis stays in its range. Stick movement inside the dead zone is
// nothing, so a worn stick does not steer.
PlayerAxes AxesFrom(const HeldControls& held);

// The engine key an SDL key stands for, if the game names it.
std::optional<engine::Key> KeyFor(SDL_Scancode scancode);

// Turns SDL events into the engine's input: keys and pointer on the runtime's input state, pointer
// presses, moves and releases, typed text and menu navigation through UserInterface (the path the
// automation driver takes too), gamepads opened as they come and go. While a navigable layer is shown
// the arrows, the d-pad and A move through it and Enter uses its focus; they do not reach the game.
// Main thread only.
class InputMapper {
  public:
    InputMapper();
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    // windowSize: the window in the units of its mouse events. While a text input has the focus, keys
    // edit it and do not reach the game.
    void Handle(const SDL_Event& event, engine::Vector2 windowSize);
    // After the frame's events: the axes from what is held.
    void FinishEvents();

    bool quitRequested() const { return quit_; }
    // F1 pressed since the last call.
    bool TakeHelpToggle();
    engine::GameObject* pressed() const { return pressed_.Get(); }
    engine::Vector2 pointer() const { return pointer_; }
    // The widget to outline as focused: the navigation focus once the keyboard or a gamepad was used
    // after the mouse, else null (a mouse player sees no focus).
    engine::GameObject* shownFocus() const;
    bool gamepadConnected() const { return !pads_.empty(); }

  private:
    void OnKey(const SDL_KeyboardEvent& key);
    void OnTypingKey(SDL_Scancode code);
    void OnMouse(const SDL_Event& event, engine::Vector2 windowSize);
    void OnFinger(const SDL_TouchFingerEvent& touch, engine::Vector2 windowSize);
    std::optional<int> FreeFingerSlot() const;
    void LiftFingers(engine::Vector2 windowSize);
    void OnPointerDown(engine::Vector2 point, engine::Vector2 windowSize, int button);
    void OnPointerMove(engine::Vector2 point, engine::Vector2 windowSize);
    void OnPointerUp(engine::Vector2 point, engine::Vector2 windowSize, int button);
    void OnPadButton(const SDL_ControllerButtonEvent& button, bool down);
    void OnPadDirection(Uint8 button, bool down);
    HeldControls Held() const;
    void Write(const PlayerAxes& axes);

    // Touches beyond ten fingers are ignored, as phones do.
    static constexpr int kMaxFingers = 10;
    std::map<SDL_FingerID, int> fingers_;  // SDL's finger to the interface's finger, 0 and up
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    bool padsAvailable_ = false;
    bool quit_ = false;
    bool helpToggle_ = false;
    bool pointerDown_ = false;
    bool keysInCharge_ = false;  // the keyboard or a gamepad was used after the mouse
    engine::Vector2 pointer_;
    engine::Ref<engine::GameObject> pressed_;
    std::map<SDL_Scancode, bool> keys_;  // held, from the events (pushed events included)
    std::map<int, bool> padDirections_;  // d-pad buttons held
    bool padBoost_ = false, padHandbrake_ = false;
    PlayerAxes written_;
};

}  // namespace window
