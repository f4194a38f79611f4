#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

// Keys the game and the front ends name.
enum class Key { Escape, Space, Enter, Up, Down, Left, Right, W, A, S, D, LeftShift, F1, P, R, N };

// Pointer buttons, movement and named axes, and key presses of the current frame. Fed by the window
// front end, the automation driver or tests; read by behaviours through Input.
class InputState {
  public:
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void PressPointer(int button, Vector2 position);
    void ReleasePointer(int button, Vector2 position);
    void MovePointer(Vector2 position);
    // A named axis the feeder sets directly (e.g. "Horizontal" from the keyboard, "Mouse X" from a drag).
    void SetAxis(std::string_view name, float value);

    bool KeyHeld(Key key) const { return held_.count(key) > 0; }
    bool KeyPressedThisFrame(Key key) const { return pressedFrame_.count(key) > 0; }
    // Pressed since the last frame began: what the next frame will read as pressed.
    bool KeyPressQueued(Key key) const { return pressedQueued_.count(key) > 0; }
    bool PointerHeld(int button) const { return pointerHeld_.count(button) > 0; }
    bool PointerPressedThisFrame(int button) const { return pointerPressedFrame_.count(button) > 0; }
    bool PointerReleasedThisFrame(int button) const { return pointerReleasedFrame_.count(button) > 0; }
    Vector2 PointerPosition() const { return pointer_; }
    float Axis(std::string_view name) const;

    // Press and release events reach the frame that follows them; the runtime calls these.
    void BeginFrameReads();
    void EndFrame();

  private:
    std::set<Key> held_;
    std::set<Key> pressedQueued_, pressedFrame_;
    std::set<int> pointerHeld_;
    std::set<int> pointerPressedQueued_, pointerPressedFrame_;
    std::set<int> pointerReleasedQueued_, pointerReleasedFrame_;
    Vector2 pointer_;
    std::map<std::string, float, std::less<>> axes_;
};

// What behaviours read, and the axes that on-screen controls feed.
class Input {
  public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    static float GetAxis(std::string_view name);
    // Nothing outside a running game: a control may let go while the game shuts down.
    static void SetAxis(std::string_view name, float value);
};

}  // namespace engine
