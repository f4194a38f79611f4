/*
 * Runs a timed label whose last step depends on the subclass. OnEnable writes the amount and
 * starts a coroutine that waits, clears the text, plays the sound, calls Finish and hides the
 * object. The amount is read from the controller when the label appears, and points_pop_up reads
 * it again when it pays.
 */
#include "game/rewards/ScorePopUps.h"

#include "engine/audio/Audio.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Widgets.h"
#include "game/core/Coins.h"
#include "game/gameplay/GameManager.h"
#include "game/rewards/RewardSteps.h"

namespace {

void SetLabel(const engine::Behaviour& popUp, std::string text) {
    if (auto* label = popUp.GetComponent<engine::Text>())
        label->text = std::move(text);
}

}  // namespace

void ScorePopUp::OnEnable() {
    GameManager* manager = rewards::Manager();
    // Without a controller the label reads "+0".
    SetLabel(*this, "+" + std::to_string(manager != nullptr ? manager->CheckPointPassingPoints : 0));
    StartCoroutine(ShowForClipLength());
}

engine::Sequence ScorePopUp::ShowForClipLength() {
    co_await engine::WaitRealSeconds(anim.length);
    SetLabel(*this, "");
    if (GameManager* manager = rewards::Manager()) {
        if (auto* sound = manager->GetComponent<engine::AudioSource>())
            sound->PlayOneShot(manager->CheckePointPassSound);
    }
    // Has to run before the object hides, since hiding cancels this coroutine.
    Finish();
    gameObject()->SetActive(false);
}

void coinpopup::Finish() {
    if (GameManager* manager = rewards::Manager())
        manager->RefreshCoinLabel(core::CoinBalance());
}

void points_pop_up::Finish() {
    GameManager* manager = rewards::Manager();
    if (manager == nullptr)
        return;
    totalPoints = rewards::PayCoins(manager->CheckPointPassingPoints);
    if (engine::GameObject* shown = particles.Get())
        shown->SetActive(true);
}
