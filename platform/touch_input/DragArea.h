#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/objects/Component.h"
#include "engine/ui/Widgets.h"
#include "platform/touch_input/TouchInput.h"

namespace platform::touch_input {

// A widget that turns drags on it into "Mouse X" and "Mouse Y": each frame the axes hold the pointer
// movement since the last frame (canvas units times `sensitivity`, y up), and 0 once the movement
// stops. Written in this component's Update, so a reader earlier in scene order sees a frame late; a
// reader in LateUpdate always sees the current frame.
class DragArea : public engine::Component, public engine::PointerHandler {
  public:
    float sensitivity = 0.1f;
    std::string horizontalAxis = kMouseXAxis;
    std::string verticalAxis = kMouseYAxis;

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    void Update() override;
    void OnDisable() override;

    bool IsDragging() const { return held_; }

  private:
    void Publish(engine::Vector2 value);

    engine::Vector2 moved_;
    bool held_ = false;
    // Zero is written once after movement, not every frame, so a gamepad feeding the same axes between
    // drags is left alone.
    bool published_ = false;
};

}  // namespace platform::touch_input
