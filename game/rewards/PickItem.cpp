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

engine::Sequence SwitchOffLater() {
    co_await engine::WaitSeconds(PickItem::MagnetSeconds);
    SetDetectorOn(false);
    engine::Log::Info("Time to turn off magt");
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
    pickUp->SetTag("Untagged");
    // On the controller: a respawn hides and shows the vehicle, which would end it here.
    engine::Behaviour* owner = gm ? static_cast<engine::Behaviour*>(gm.Get()) : this;
    owner->StartCoroutine(SwitchOffLater());
}
