#pragma once

#include "engine/objects/Component.h"
#include "engine/ui/Widgets.h"

// On a parking control: pressing it tells the gameplay controller the player means to park.
class ButtonUpDownScript : public engine::Component, public engine::PointerHandler {
  public:
    void OnPointerDown(const engine::PointerEvent& event) override;
    // A release changes nothing: the parking sequence clears the flag when it ends.
    void OnPointerUp(const engine::PointerEvent& event) override;
};
