/*
 * Moves props by stepping their scale and yaw each frame from animator parameters, and turns
 * trigger entries into a message or a collected diamond.
 */
#include "scenes/gameplay/CourseProps.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/render/Rendering.h"
#include "engine/time/Time.h"
#include "game/props/VehicleContact.h"
#include "game/upgrades/PlayerInventory.h"

namespace scenes::gameplay_scene {

void PropClip::Start() {
    fullScale_ = transform().LocalScale();
    restRotation_ = transform().LocalRotation();
}

void PropClip::Update() {
    if (!animator)
        return;
    const auto step = static_cast<float>(engine::Time::DeltaTime());
    if (animator->GetBool("close"))
        Close(step);
    if (animator->IsTriggerSet("Rotate Animation")) {
        // Left set, the trigger would flip the target again every frame.
        animator->ResetTrigger("Rotate Animation");
        // A request in mid-turn reverses it from the angle reached so far.
        turnTo_ = turnTo_ == 0 ? turnDegrees : 0;
    }
    Turn(step);
}

void PropClip::Close(float step) {
    closed_ = std::min(1.0f, closed_ + step / std::max(closeSeconds, 0.01f));
    // Never quite nothing: a box of no size is no shape for the physics.
    transform().SetLocalScale(fullScale_ * std::max(1 - closed_, 0.05f));
    if (closed_ >= 1)
        gameObject()->SetActive(false);
}

void PropClip::Turn(float step) {
    if (turned_ == turnTo_)
        return;
    const float rate = std::abs(turnDegrees) / std::max(turnSeconds, 0.01f);
    const float left = turnTo_ - turned_;
    // With 90 degrees over 2 seconds, a 0.1 second step turns at most 4.5 degrees; the last step
    // is only what is left, so it doesn't overshoot.
    turned_ += std::clamp(left, -rate * step, rate * step);
    transform().SetLocalRotation(restRotation_ * engine::Quaternion::Euler(0, turned_, 0));
}

void CallOnPlayerEnter::OnTriggerEnter(engine::Collider& other) {
    if (target && props::IsPlayer(other))
        target->SendMessage(operation);
}

void DiamondPickUp::OnTriggerEnter(engine::Collider& other) {
    // The object outlives the Destroy call for a while, so another collider of the same vehicle
    // could otherwise count the diamond twice.
    if (gameObject()->IsDestroyPending() || !props::IsPlayerVehicle(other))
        return;
    if (inventory)
        inventory->DiamondCollected();
    engine::GameObject::Destroy(gameObject());
}

}  // namespace scenes::gameplay_scene
