#pragma once

#include "engine/math/Math.h"
#include "engine/objects/Component.h"

namespace platform::ui_effects {

// A band of light that sweeps across its widget, left to right, then rests and sweeps again. Switched on
// and off with the component's enabled flag; while off it is not drawn and stands still. It runs on
// unscaled time, so it keeps shining on menus shown while the game is paused. The window front end
// draws the band over the widget's rectangle; headless runs read its state.
class ShineEffect : public engine::Component {
  public:
    float duration = 1.0f;  // seconds for one sweep
    float pause = 2.0f;     // seconds of rest between sweeps
    float width = 0.25f;    // the band's width, as a share of the widget's width
    engine::Color color{1, 1, 1, 0.6f};

    void Update() override;

    // Where the band's centre is across the widget: 0 at the left edge, 1 at the right, held at 1 while
    // resting.
    float Position() const;
    // Sweeping now (enabled, active and not resting): what the front end draws.
    bool Visible() const;

  private:
    float Cycle() const;

    float elapsed_ = 0;  // seconds into the current sweep and rest
};

}  // namespace platform::ui_effects
