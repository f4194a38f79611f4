/*
 * Holds an image black for the controller's delay, then lowers its alpha step by step until the
 * object can be hidden.
 */
#include "game/gameplay/FaderScript.h"

#include "game/gameplay/GameManager.h"

namespace {

constexpr double StepSeconds = 0.01;
// Without a controller the fade still holds black for the controller's default delay.
constexpr float DefaultDelay = 1.0f;

}  // namespace

void FaderScript::OnEnable() {
    fadeImage = GetComponent<engine::Image>();
    StartCoroutine(Fade());
}

engine::Sequence FaderScript::Fade() {
    if (fadeImage)
        fadeImage->color = engine::Color::Black();
    const GameManager* manager = GameManager::instance.Value().Get();
    co_await engine::WaitSeconds(manager != nullptr ? manager->delay321 : DefaultDelay);
    float alpha = 1.0f;
    while (true) {
        co_await engine::WaitSeconds(StepSeconds);
        // With the default fadeSpeed of 0.1 the image clears in about ten steps. fadeSpeed must be
        // positive, or the loop never ends.
        alpha -= fadeSpeed;
        if (fadeImage)
            fadeImage->color = engine::Color(0, 0, 0, alpha);
        // Compared with <= because repeated float subtraction can pass zero without hitting it.
        if (alpha <= 0.0f) {
            gameObject()->SetActive(false);
            co_return;
        }
    }
}
