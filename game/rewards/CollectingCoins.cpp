#include "game/rewards/CollectingCoins.h"

#include "engine/objects/GameObject.h"
#include "engine/render/Rendering.h"
#include "game/gameplay/GameManager.h"
#include "game/rewards/RewardSteps.h"

namespace {

// Shows the pop-up; one that already shows only starts its animation over.
void ShowPopUp(engine::GameObject* popUp) {
    if (popUp == nullptr)
        return;
    popUp->SetActive(true);
    if (auto* animator = popUp->GetComponent<engine::Animator>())
        animator->Rebind();
}

}  // namespace

void CollectingCoins::OnTriggerEnter(engine::Collider& other) {
    // Removal waits for the end of the frame: a second collider of the vehicle must not pay again.
    if (gameObject()->IsDestroyPending() || !rewards::IsPlayerVehicle(other))
        return;
    GameManager* manager = rewards::Manager();
    if (manager == nullptr)
        return;
    ShowPopUp(manager->coinui.Get());
    coins = rewards::PayCoins(manager->CheckPointPassingPoints);
    engine::GameObject::Destroy(gameObject());
}
