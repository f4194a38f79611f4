/*
 * Moves a flagged coin towards the vehicle's current position each frame, and leaves it in place
 * while there is no controller or active vehicle.
 */
#include "game/rewards/coinmove.h"

#include "engine/math/Math.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Time.h"
#include "game/gameplay/GameManager.h"
#include "game/rewards/RewardSteps.h"

void coinmove::Update() {
    if (!moveCoin)
        return;
    GameManager* manager = rewards::Manager();
    engine::GameObject* vehicle = manager != nullptr ? manager->activePlayer.Get() : nullptr;
    if (vehicle == nullptr)
        return;
    // At Movespeed 20 a frame of 0.05 s allows 1 unit.
    const float step = static_cast<float>(engine::Time::DeltaTime()) * static_cast<float>(Movespeed);
    transform().SetPosition(
        engine::Vector3::MoveTowards(transform().Position(), vehicle->transform().Position(), step));
}
