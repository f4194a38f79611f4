/*
 * Switches the coin detector's collider off at start, then on for MagnetSeconds after a magnet is
 * touched. The delayed switch-off is a coroutine of this picker, not of the pick-up, which is
 * hidden at once.
 */
#include "game/rewards/PickItem.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/GameManager.h"
#include "game/rewards/RewardSteps.h"

namespace {

// Looked up each time: the detector may have been shown or replaced since.
void SetDetectorOn(bool on) {
    engine::GameObject* detector = engine::GameObject::FindWithTag("CoinDetector");
    if (detector == nullptr)
        return;
    if (auto* box = detector->GetComponent<engine::BoxCollider>())
        box->SetEnabled(on);
}

}  // namespace

void PickItem::Start() {
    gm = engine::Ref<GameManager>(rewards::Manager());
    SetDetectorOn(false);
}

void PickItem::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* pickUp = other.gameObject();
    if (!pickUp->CompareTag("Magnet"))
        return;
    pickUp->SetActive(false);
    SetDetectorOn(true);
    // Without the "Magnet" tag the same object fails the test above, so meeting it again cannot
    // start another run.
    pickUp->SetTag("Untagged");
    StartCoroutine(SwitchOffLater());
}

engine::Sequence PickItem::SwitchOffLater() {
    co_await engine::WaitSeconds(MagnetSeconds);
    SetDetectorOn(false);
    engine::Log::Info("Time to turn off magt");
}
