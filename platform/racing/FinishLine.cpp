/*
 * Passes the vehicle of a solid collider, found through its rigidbody, to the current race
 * manager, and does nothing without a body or a manager.
 */
#include "platform/racing/FinishLine.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "platform/racing/RaceManager.h"

namespace platform::racing {

void FinishLine::OnTriggerEnter(engine::Collider& other) {
    if (other.isTrigger)
        return;
    engine::Rigidbody* body = other.attachedRigidbody();
    RaceManager* race = RaceManager::current.Value().Get();
    if (body == nullptr || race == nullptr)
        return;
    race->OnFinishLineEntered(*body->gameObject());
}

}  // namespace platform::racing
