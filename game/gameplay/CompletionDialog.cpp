/*
 * Hides the level number while the dialog is up and brings in a stamp after a delay; the stamp's
 * animation then calls PlayStampSound, which also reveals the next button.
 */
#include "game/gameplay/CompletionDialog.h"

#include "game/gameplay/SceneSteps.h"

namespace {

constexpr double StampDelaySeconds = 1.5;

}  // namespace

void level_no_on_off::OnEnable() {
    gameplay::SetShown(obj, false);
    if (stamp)
        StartCoroutine(ShowStampLater());
}

void level_no_on_off::OnDisable() {
    gameplay::SetShown(obj, true);
}

engine::Sequence level_no_on_off::ShowStampLater() {
    co_await engine::WaitSeconds(StampDelaySeconds);
    gameplay::SetShown(stamp, true);
}

void Stamp::OnEnable() {
    audioSource = GetComponent<engine::AudioSource>();
}

const engine::CallTable& Stamp::Calls() const {
    static const engine::CallTable table{{"PlayStampSound", &Stamp::PlayStampSound}};
    return table;
}

void Stamp::PlayStampSound() {
    if (audioSource && clip)
        audioSource->PlayOneShot(clip);
    // Kept outside the sound check, so a stamp without a source or clip still reveals the button.
    gameplay::SetShown(nextButton, true);
}
