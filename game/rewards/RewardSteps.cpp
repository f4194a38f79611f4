/*
 * Finds the controller, recognises the player's vehicle by its body, and pays coins with the
 * labels kept in step.
 */
#include "game/rewards/RewardSteps.h"

#include "engine/objects/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/Coins.h"
#include "game/gameplay/GameManager.h"
#include "game/rewards/set_coins_.h"

namespace rewards {

GameManager* Manager() {
    return GameManager::instance.Value().Get();
}

bool IsPlayerVehicle(const engine::Collider& other) {
    if (other.isTrigger)
        return false;
    const engine::Rigidbody* body = other.attachedRigidbody();
    return body != nullptr && body->gameObject()->CompareTag("Player_Vehicle");
}

int PayCoins(int amount) {
    const int balance = core::AddCoins(amount);
    if (GameManager* manager = Manager())
        manager->RefreshCoinLabel(balance);
    // Comes after AddCoins because each label reads the balance afresh. The payment stands even
    // when there is no controller.
    set_coins_::RefreshAll();
    return balance;
}

}  // namespace rewards
