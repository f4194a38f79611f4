/*
 * The player's vehicle entering starts two separate waits: a sequence on the controller for the
 * coin detectors and a named delayed call on the pick-up for the indicator icons. Both are set
 * going before the pick-up hides itself.
 */
#include "game/rewards/magnet.h"

#include "engine/objects/GameObject.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SceneSteps.h"
#include "game/rewards/RewardSteps.h"

namespace {

// Runs on the controller, so it outlives the pick-up that started it.
engine::Sequence ShowDetectorsForAWhile(engine::Ref<GameManager> manager) {
    gameplay::SetAllShown(manager->carsCoinDetectors, true);
    co_await engine::WaitSeconds(magnet::DetectorSeconds);
    // Tested again because the controller may have gone during the wait.
    if (manager)
        gameplay::SetAllShown(manager->carsCoinDetectors, false);
}

}  // namespace

const engine::CallTable& magnet::Calls() const {
    // Invoke finds the method by this name, so the text here and in OnTriggerEnter must match.
    static const engine::CallTable table{{"OffParticle", &magnet::OffParticle}};
    return table;
}

void magnet::OnTriggerEnter(engine::Collider& other) {
    GameManager* manager = rewards::Manager();
    // Without a controller, or for any other collider, the magnet stays shown and can still be
    // picked up.
    if (manager == nullptr || !rewards::IsPlayerVehicle(other))
        return;
    manager->StartCoroutine(ShowDetectorsForAWhile(engine::Ref<GameManager>(manager)));
    engine::GameObject* indicator = manager->magnetuiParent.Get();
    if (indicator != nullptr && !indicator->activeInHierarchy())
        indicator->SetActive(true);
    for (const auto& icon : manager->magnetui) {
        gameplay::SetShown(icon, true);
        Invoke("OffParticle", IndicatorSeconds);
    }
    gameObject()->SetActive(false);
}

void magnet::OffParticle() {
    if (GameManager* manager = rewards::Manager())
        gameplay::SetAllShown(manager->magnetui, false);
}
