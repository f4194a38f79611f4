/*
 * Sorts contacts by tag: one test reads the attached body's object, the other the collider's own
 * object, so a collider without a body can pass only the second.
 */
#include "game/props/VehicleContact.h"

#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace props {

bool IsPlayerVehicle(const engine::Collider& other) {
    const engine::Rigidbody* body = other.attachedRigidbody();
    return body != nullptr && body->gameObject()->CompareTag("Player_Vehicle");
}

bool IsPlayer(const engine::Collider& other) {
    return other.gameObject()->CompareTag("Player");
}

}  // namespace props
