/*
 * Polls the throttle each frame until a positive value hides the object, which also ends the
 * polling.
 */
#include "game/widgets/HideOnceDriven.h"

#include "engine/input/Input.h"
#include "platform/vehicle/VehicleController.h"

void HideOnceDriven::Update() {
    if (engine::Input::GetAxis(platform::vehicle::kThrottleAxis) > 0)
        gameObject()->SetActive(false);
}
