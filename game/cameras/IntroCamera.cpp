/*
 * On enable, takes the delay from GameManager, or keeps its own delayTime without one, then
 * activates the first child afterwards.
 */
#include "game/cameras/IntroCamera.h"

#include "game/gameplay/GameManager.h"

void IntroCamera::OnEnable() {
    if (const GameManager* manager = GameManager::instance.Value().Get())
        delayTime = manager->delay321;
    StartCoroutine(ShowFirstChildLater());
}

engine::Sequence IntroCamera::ShowFirstChildLater() {
    co_await engine::WaitSeconds(delayTime);
    if (engine::GameObject* first = gameObject()->Child(0))
        first->SetActive(true);
}
