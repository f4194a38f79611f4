#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"
#include "engine/ui/Widgets.h"

// The black fade over a vehicle's release: opaque for the controller's start delay, then clears in
// steps and hides itself. Runs each time its object is shown.
class FaderScript : public engine::Behaviour {
  public:
    float fadeSpeed = 0.1f;  // alpha removed per step

    void OnEnable() override;

  private:
    engine::Sequence Fade();

    engine::Ref<engine::Image> fadeImage;
};
