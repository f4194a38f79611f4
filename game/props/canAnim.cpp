/*
 * Sets the animator's trigger on entry, provided an animator is assigned and the contact is the
 * player's vehicle.
 */
#include "game/props/canAnim.h"

#include "engine/render/Rendering.h"
#include "game/props/VehicleContact.h"

void canAnim::OnTriggerEnter(engine::Collider& other) {
    if (animationController && props::IsPlayerVehicle(other))
        animationController->SetTrigger("Rotate Animation");
}
