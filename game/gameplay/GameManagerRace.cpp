// Race mode is built separately; until it is, a race scene says so instead of half-running.
#include "engine/log/Log.h"
#include "game/gameplay/GameManager.h"

void GameManager::multiplayer_mode_vehicle_auto_on() {
    engine::Log::Error("multiplayer_mode_vehicle_auto_on: race mode is not built yet");
}

void GameManager::on_vehicle_controls() {
    engine::Log::Error("on_vehicle_controls: race mode is not built yet");
}

void GameManager::OnComplete_multi() {
    engine::Log::Error("OnComplete_multi: race mode is not built yet");
}
