#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/ui/Widgets.h"

// The magnet indicator's count-down bar and label. It counts down from each showing of the indicator, so
// a later magnet's indicator reads its own time instead of the 0:00 the first one froze at; at 0 it
// freezes.
class magnetTimer : public engine::Behaviour {
  public:
    engine::Ref<engine::Slider> timerSlider;
    engine::Ref<engine::Text> timerText;
    float gameTime = 0.0f;  // seconds the count-down lasts
    bool stopTimer = false;

    void OnEnable() override { restart_ = true; }
    void Update() override;

  private:
    void Restart();

    double startedAt_ = 0.0;
    bool restart_ = true;
};
