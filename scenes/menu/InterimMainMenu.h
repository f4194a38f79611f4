#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"
#include "engine/ui/Widgets.h"

namespace scenes::menu {

// Stands in for the main menu until it is built: shows the balance and the furthest open level, and
// PLAY starts that level of the career on the first map.
class InterimMainMenu : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> levelText;

    void Start() override;

    // Sets up a new player's first run if it has not been done, then loads the gameplay scene.
    void Play();

    // The furthest level the player has opened, at least 1.
    static int FurthestLevel();

  private:
    bool loading_ = false;
};

}  // namespace scenes::menu
