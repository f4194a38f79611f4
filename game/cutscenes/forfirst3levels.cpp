/*
 * At start, compares the game manager's rampNum with a limit and plays the clip once if it is not
 * above it.
 */
#include "game/cutscenes/forfirst3levels.h"

#include "game/gameplay/GameManager.h"

namespace {

constexpr int kLastLevelWithTheSound = 3;

}  // namespace

void forfirst3levels::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    const GameManager* manager = GameManager::instance.Value().Get();
    if (manager != nullptr && manager->rampNum <= kLastLevelWithTheSound && audioSource)
        audioSource->PlayOneShot(cardSound);
}
