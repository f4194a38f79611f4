#pragma once

#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {

class GameObject;

// Marks a menu canvas or a dialog panel as a layer that the arrow keys, Enter and a gamepad move
// through. The topmost shown one (by its canvas's sorting order, then scene order, so a dialog inside a
// menu canvas is above the canvas) is the layer UserInterface::Navigate acts on; while none is shown
// the arrows are the game's. Leave it off a canvas whose arrows the game reads, such as a driving HUD.
class Navigable : public Component {
  public:
    // Where the focus starts: the first of these a tap could reach, else the layer's first widget.
    // A question whose first button is the irreversible answer names the safe one here.
    std::vector<Ref<GameObject>> firstFocus;

    // Each time the layer is shown its focus starts again as above.
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class UserInterface;
    Ref<GameObject> focused_;
};

}  // namespace engine
