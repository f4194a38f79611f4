/*
 * Advances a percentage each frame, draws it as the bar's fill, and calls the consent component's
 * No once it has reached 100. At speed 25 that takes about four seconds; at the default speed of 0
 * it never happens.
 */
#include "game/gameplay/fake_loading.h"

#include "engine/scenes/SceneLoading.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"
#include "game/ads/ConsentScript.h"
#include "game/core/SceneTable.h"

namespace {

constexpr float Full = 100.0f;

}  // namespace

void fake_loading::Update() {
    if (is_complte)
        return;
    if (current_ammount < Full) {
        current_ammount += speed * static_cast<float>(engine::Time::DeltaTime());
    } else {
        // Set before the call, so no later Update can repeat the hand-over, which comes one frame
        // after the bar reaches full.
        is_complte = true;
        auto* consent = consent_go ? consent_go->GetComponent<ConsentScript>() : nullptr;
        if (consent != nullptr)
            consent->No();
    }
    auto* bar = loading_bar ? loading_bar->GetComponent<engine::Image>() : nullptr;
    if (bar != nullptr)
        bar->SetFillAmount(current_ammount / Full);
}

void fake_loading::loadSceneFun() {
    engine::SceneLoading::LoadScene(core::MainMenuSceneIndex);
}
