#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/ui/Widgets.h"

namespace engine {

class GameObject;

// Taps, pointer events and typing on the widget trees of the live scenes: what the window front end
// and the automation driver both go through, so a widget answers the same to either. Main thread only.
class UserInterface {
  public:
    struct TapResult {
        bool ok = false;
        std::string error;
    };
    // Clicks the button on this object only if it is active in the hierarchy, interactable and its
    // image (or other graphic) takes taps.
    static TapResult Tap(GameObject& object);
    // Whether an enabled graphic on this object takes taps.
    static bool TakesTaps(const GameObject& object);
    // Focuses the text input, types the text character by character (so the character limit holds and
    // each change is reported), then ends the edit. What the field held before is replaced, since
    // focusing selects all of it.
    static TapResult Type(GameObject& inputField, std::string_view text);
    // Presses the pointer at the object's centre, moves it by canvasDelta (canvas units, y upwards) and
    // releases it; the engine's pointer button 0 is pressed and released with it, so the next frame
    // reads it as pressed. Refused when the widget at that centre is not this object or one of its
    // children.
    static TapResult Drag(GameObject& object, Vector2 canvasDelta);

    // The topmost active widget under a point of the screen that takes taps (null: none). Screen
    // coordinates have y downwards, as windows report them.
    static GameObject* HitTest(Vector2 screenPoint, Vector2 screenSize);
    // Canvas units of a screen point for the canvas of this object.
    static Vector2 ToCanvas(const GameObject& object, Vector2 screenPoint, Vector2 screenSize);

    // Pointer events from the window; each takes screenSize as the screen the canvases are shown on.
    // A press starts a drag of the slider under it and ends the edit of a text input it misses; a
    // release over the pressed widget clicks its button, flips its toggle or focuses its text input.
    static void PointerDown(Vector2 screenPoint, Vector2 screenSize);
    static void PointerMove(Vector2 screenPoint, Vector2 screenSize);
    static void PointerUp(Vector2 screenPoint, Vector2 screenSize);

    // Text editing: one text input at a time has the keyboard. Focusing selects all of its text, so
    // the first character typed replaces it. A focused field that is hidden or made non-interactable
    // loses the focus and reports its end edit.
    static void Focus(InputField& field);
    static InputField* FocusedField();
    // Characters typed into the focused field (UTF-8), one change each.
    static void TypeText(std::string_view text);
    // Removes the last character (or the selected text) of the focused field.
    static void Backspace();
    // The focused field, if any, loses the focus and reports its end edit.
    static void EndEdit();

    // Keyboard and gamepad navigation (see Navigable). The widgets of a layer that can be reached are
    // the shown buttons, toggles, sliders and text inputs that take input and taps and that no other
    // widget covers at their centre, where a tap would land.
    //
    // The topmost shown navigable layer, or null when none is: then the arrows are the game's.
    static GameObject* NavigationLayer();
    // The layer's focused widget. A layer that appears, or whose focused widget can no longer be
    // reached (hidden, say), focuses where the layer starts (Navigable::firstFocus), else its first
    // reachable widget in scene order.
    static GameObject* NavigationFocus();
    // Up, Down, Left and Right move the focus to the nearest reachable widget in that direction (by
    // rectangle centres; the focus stays when there is none), except that Left and Right step a focused
    // slider by a tenth of its range. Enter uses the focused widget as a tap would: clicks its button,
    // flips its toggle or gives its text input the keyboard. True when a layer is shown and the key is
    // one of these, so the caller keeps it from the game; every other key is left to the game.
    static bool Navigate(Key key);

    // Told of every button this class clicks for a player (taps, pointer releases, Enter), just before
    // the click, which may destroy it: a recorder of runs keeps these. Clicks that game code makes itself are
    // not reported. Class-wide: a new runtime clears it.
    static void SetClickObserver(std::function<void(GameObject& clicked)> observer);
};

}  // namespace engine
