#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/ui/Widgets.h"

namespace scenes::ui {

// Shows the address of a web link the device could not open (no browser opener, or one that gave up),
// so a link button never seems dead and the player can type the address elsewhere.
class LinkNotice : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> dialog;
    engine::Ref<engine::Text> address;

    void Update() override;
};

// A canvas above every scene's own, kept across scene loads, with the notice's hidden dialog.
engine::GameObject* BuildLinkNotice();

}  // namespace scenes::ui
