#pragma once

namespace engine {
class Collider;
}

namespace props {

// Our vehicles carry "Player_Vehicle" on the root, which holds the body, and "Player" on the body's
// collider: a contact is the player's vehicle when the collider's body sits on a "Player_Vehicle" object.
bool IsPlayerVehicle(const engine::Collider& other);

// The collider's own object carries "Player", as the vehicle's body does.
bool IsPlayer(const engine::Collider& other);

}  // namespace props
