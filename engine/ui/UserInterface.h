#pragma once

#include <string>

#include "engine/ui/Widgets.h"

namespace engine {

class GameObject;

// Taps and pointer events on the widget trees of the live scenes; what the window front end and the
// automation driver both go through, so a button answers the same to either.
class UserInterface {
  public:
    struct TapResult {
        bool ok = false;
        std::string error;
    };
    // Clicks the button on this object only if it is active in the hierarchy, interactable and its
    // image (or other graphic) takes taps.
    static TapResult Tap(GameObject& object);

    // The topmost active widget under a point of the screen that takes taps (null: none). Screen
    // coordinates have y downwards, as windows report them.
    static GameObject* HitTest(Vector2 screenPoint, Vector2 screenSize);
    // Canvas units of a screen point for the canvas of this object.
    static Vector2 ToCanvas(const GameObject& object, Vector2 screenPoint, Vector2 screenSize);

    // Pointer events from the window: press and release click the button under the press.
    static void PointerDown(Vector2 screenPoint, Vector2 screenSize);
    static void PointerMove(Vector2 screenPoint, Vector2 screenSize);
    static void PointerUp(Vector2 screenPoint, Vector2 screenSize);
};

}  // namespace engine
