#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Widgets.h"
#include "platform/touch_input/TouchInput.h"

namespace platform::touch_input {

// An on-screen stick on a widget: pressing and dragging sets the two axes from the pointer's offset from
// the widget's centre (the press point when the widget has no layout rectangle), full at `radius` canvas
// units and never longer than 1 together; releasing sets both to 0. The knob, when it has one, follows
// the deflection inside the stick's ring and springs back to the centre on release.
class Joystick : public engine::Component, public engine::PointerHandler {
  public:
    float radius = 100.0f;
    std::string horizontalAxis = kHorizontalAxis;
    std::string verticalAxis = kVerticalAxis;
    engine::Ref<engine::RectTransform> knob;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    // Hidden controls let go, so the character does not keep walking behind a dialog.
    void OnDisable() override;

    // The stick's deflection, for drawing the knob.
    engine::Vector2 Value() const { return value_; }
    bool IsHeld() const { return held_; }

  private:
    void Deflect(engine::Vector2 pointer);
    void Publish(engine::Vector2 value);
    void MoveKnob();

    engine::Vector2 centre_;
    engine::Vector2 value_;
    bool held_ = false;
};

}  // namespace platform::touch_input
