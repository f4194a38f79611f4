#include "game/props/BreakZone.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/props/VehicleContact.h"

namespace {

// The tagged collider is a direct child of the object with the body (the vehicle's "Player" body);
// a collider placed otherwise is ignored.
engine::Rigidbody* BodyAbove(const engine::Collider& other) {
    engine::GameObject* parent = other.gameObject()->Parent();
    return parent != nullptr ? parent->GetComponent<engine::Rigidbody>() : nullptr;
}

}  // namespace

void BreakZone::OnTriggerEnter(engine::Collider& other) {
    if (!props::IsPlayer(other))
        return;
    engine::Rigidbody* body = BodyAbove(other);
    if (body == nullptr)
        return;
    oldDrag = body->drag();
    old_angular_Drag = body->angularDrag();
    body->SetDrag(drag);
    body->SetAngularDrag(angular_Drag);
}

void BreakZone::OnTriggerExit(engine::Collider& other) {
    if (!props::IsPlayer(other))
        return;
    if (engine::Rigidbody* body = BodyAbove(other)) {
        body->SetDrag(oldDrag);
        body->SetAngularDrag(old_angular_Drag);
    }
}
