#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// A vehicle's brake light: it glows while the on-screen brake pedal is held.
class BrakeLightsOnOff : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> BrakeBtn;     // carries the pedal control
    engine::Ref<engine::GameObject> BrakeLights;  // carries the renderer

    void Update() override;

    // Whether the pedal on this object is held; a missing pedal reads as released.
    static bool IsBrakeHeld(const engine::Ref<engine::GameObject>& pedal);
    // Lights or darkens one brake-light mesh through its own material copy, so other objects that
    // share the material keep their look.
    static void SetLit(engine::GameObject& brakeLight, bool lit);
};
