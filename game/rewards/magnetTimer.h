#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/ui/Widgets.h"

// The magnet indicator's count-down bar and label. It counts from its first run only, so an indicator
// shown again later keeps counting from then; at 0 it freezes.
class magnetTimer : public engine::Behaviour {
  public:
    engine::Ref<engine::Slider> timerSlider;
    engine::Ref<engine::Text> timerText;
    float gameTime = 0.0f;  // seconds the count-down lasts
    bool stopTimer = false;

    void Start() override;
    void Update() override;

  private:
    double startedAt_ = 0.0;
};
