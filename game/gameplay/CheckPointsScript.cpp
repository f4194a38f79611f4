/*
 * Reacts to the first trigger contact with an object tagged Player: it shows the controller's
 * points pop-up, passes on the spawn point's transform as the new checkpoint and switches itself
 * off.
 */
#include "game/gameplay/CheckPointsScript.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/GameManager.h"

void CheckPointsScript::OnEnable() {
    if (gameObject()->ChildCount() > 0)
        pop_up = gameObject()->Child(0);
}

void CheckPointsScript::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Player"))
        return;
    engine::Log::Info("CHECKPOINTS SET!!!!");
    GameManager* manager = GameManager::instance.Value().Get();
    if (manager != nullptr) {
        if (manager->pointAnimationObject)
            manager->pointAnimationObject->SetActive(true);
        if (spawnPoint)
            manager->SetCheckpoint(spawnPoint->transform());
    }
    // Runs even when no controller is live or no spawn point is set, so the checkpoint is spent on
    // that touch as well.
    gameObject()->SetActive(false);
}
