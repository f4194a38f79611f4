#pragma once

#include "engine/physics/Collider.h"

class GameManager;

// Steps the coin and magnet pick-ups share.
namespace rewards {

// The live gameplay controller, or null.
GameManager* Manager();

// The player's vehicle carries "Player_Vehicle" on its root, the body's object, and its solid colliders
// sit below it. Triggers on the vehicle (the coin detector, the magnet picker) do not count: a coin
// meeting the detector must fly in, not pay at once.
bool IsPlayerVehicle(const engine::Collider& other);

// Adds `amount` to the balance and refreshes the in-level counter and every coin label that shows;
// returns the new balance.
int PayCoins(int amount);

}  // namespace rewards
