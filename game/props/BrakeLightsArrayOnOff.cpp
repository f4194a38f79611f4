/*
 * Reads the pedal once per frame and applies that one state to each mesh through the static
 * helpers of BrakeLightsOnOff.
 */
#include "game/props/BrakeLightsArrayOnOff.h"

#include "game/props/BrakeLightsOnOff.h"

void BrakeLightsArrayOnOff::Update() {
    if (BrakeLights.empty())
        return;
    const bool held = BrakeLightsOnOff::IsBrakeHeld(BrakeBtn);
    for (const auto& brakeLight : BrakeLights) {
        if (brakeLight)
            BrakeLightsOnOff::SetLit(*brakeLight, held);
    }
}
