#pragma once

#include "engine/objects/GameObject.h"
#include "game/gameplay/GameManager.h"

// A gameplay controller that never wakes, made the scene's instance, for the behaviours that read its
// fields. Call while a scene is built.
inline GameManager* SleepingGameManager() {
    engine::GameObject* hub = engine::GameObject::Create("GameManager");
    hub->SetActive(false);
    GameManager* manager = hub->AddComponent<GameManager>();
    GameManager::instance = engine::Ref<GameManager>(manager);
    return manager;
}
