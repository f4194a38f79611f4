#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// The consent scene's timed bar: fills at `speed` percent per second of game time, then hands over to
// the consent screen's decline, which goes on to the menu. It hands over once.
class fake_loading : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> loading_bar;  // carries the filled image
    float speed = 0.0f;
    float current_ammount = 0.0f;  // percent
    engine::Ref<engine::GameObject> consent_go;

    void Update() override;

    // Straight to the menu; bound to nothing in code.
    void loadSceneFun();

  private:
    bool is_complte = false;
};
