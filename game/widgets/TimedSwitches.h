#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// Small switches that wait in real time, so they also run on screens that stop the game. Each wait
// starts anew whenever the object is shown, and ends with no effect if it is hidden first.

// Reveals a dialog's close button a moment after the dialog opens. Nothing hides the button again.
class enable_close_btn : public engine::Behaviour {
  public:
    static constexpr double DelaySeconds = 1.0;

    engine::Ref<engine::GameObject> close_btn;

    void OnEnable() override;
    engine::Sequence enable_btn();
};

// Hides its own object `time` seconds after it is shown.
class disable_after : public engine::Behaviour {
  public:
    float time = 0.0f;

    void OnEnable() override;
    engine::Sequence disable();
};
