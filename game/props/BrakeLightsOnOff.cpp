/*
 * Polls the brake pedal each frame and switches the light's emission to match. The two static
 * helpers keep no state, so another behaviour can use them for its own meshes.
 */
#include "game/props/BrakeLightsOnOff.h"

#include "engine/render/Rendering.h"
#include "platform/vehicle/PedalControl.h"

void BrakeLightsOnOff::Update() {
    if (BrakeLights)
        SetLit(*BrakeLights, IsBrakeHeld(BrakeBtn));
}

bool BrakeLightsOnOff::IsBrakeHeld(const engine::Ref<engine::GameObject>& pedal) {
    if (!pedal)
        return false;
    const auto* control = pedal->GetComponent<platform::vehicle::PedalControl>();
    return control != nullptr && control->IsHeld();
}

void BrakeLightsOnOff::SetLit(engine::GameObject& brakeLight, bool lit) {
    auto* renderer = brakeLight.GetComponent<engine::Renderer>();
    if (renderer == nullptr)
        return;
    engine::Material& material = renderer->material();
    // The colour is red in both states; the keyword alone decides whether it glows.
    material.emissionColor = engine::Color{1, 0, 0, 1};
    if (lit)
        material.EnableKeyword("_EMISSION");
    else
        material.DisableKeyword("_EMISSION");
}
