/*
 * On the player's first entry, activates each direct child and sets a flag that makes later
 * entries do nothing.
 */
#include "game/props/ActivatePlaneAnimation.h"

#include "game/props/VehicleContact.h"

void ActivatePlaneAnimation::OnTriggerEnter(engine::Collider& other) {
    if (activate || !props::IsPlayer(other))
        return;
    for (size_t i = 0; i < gameObject()->ChildCount(); ++i)
        gameObject()->Child(i)->SetActive(true);
    activate = true;
}
