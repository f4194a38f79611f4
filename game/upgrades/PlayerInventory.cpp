/*
 * Counts the diamond before raising the event, so listeners see the new total.
 */
#include "game/upgrades/PlayerInventory.h"

void PlayerInventory::DiamondCollected() {
    ++NumberOfDiamonds;
    OnDiamondCollected.Invoke(*this);
}
