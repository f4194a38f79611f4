#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"
#include "engine/ui/Widgets.h"

namespace platform::vehicle {
class FollowCamera;
}

// Switches that act each time their object is shown.

// Tilts the vehicle's follow camera to this pitch.
class enableObject : public engine::Behaviour {
  public:
    engine::Ref<platform::vehicle::FollowCamera> followCamera;
    float _pitchAngl = 0.0f;  // degrees down from level

    void OnEnable() override;
};

// Reads dark while its object shows (a light highlight behind the label), light otherwise.
class on_enable_color_change : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> text_color_change;

    void OnEnable() override;
    void OnDisable() override;
};

// The first-play hint: it hides for good once the player has driven off in a level ("FirstTimePlay").
class FirstTimeArrow : public engine::Behaviour {
  public:
    void OnEnable() override;
};
