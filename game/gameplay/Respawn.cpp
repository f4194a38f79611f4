/*
 * Turns a fall into a respawn request, hides the respawn notice after a delay, and keeps the
 * revive offer's count and answer. GameManager's revive buttons and RewardFail all pass through
 * EndOffer, so only the first answer takes effect.
 */
#include "game/gameplay/Respawn.h"

#include <string>

#include "engine/physics/Collider.h"
#include "game/gameplay/GameManager.h"

namespace {

constexpr double NoticeSeconds = 3.0;
constexpr int ReviveSeconds = 5;

}  // namespace

// The "Player" body is a direct child of the vehicle's root.
void VehicleFallScript::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->CompareTag("Player"))
        return;
    if (GameManager* manager = GameManager::instance.Value().Get())
        manager->SpawnToLastCheckpoint(other.gameObject()->Parent());
}

void RespawnText::OnEnable() {
    StartCoroutine(HideLater());
}

engine::Sequence RespawnText::HideLater() {
    co_await engine::WaitSeconds(NoticeSeconds);
    gameObject()->SetActive(false);
}

void revivefiller::OnEnable() {
    // Reset on each enable, because the same panel serves every later offer.
    time = ReviveSeconds;
    answered_ = false;
}

void revivefiller::Update() {
    if (textReference)
        textReference->text = std::to_string(time);
}

// These names must match the ones callers use to reach the methods by string.
const engine::CallTable& revivefiller::Calls() const {
    static const engine::CallTable table{
        {"decrementTime", &revivefiller::decrementTime},
        {"RewardFail", &revivefiller::RewardFail},
    };
    return table;
}

void revivefiller::decrementTime() {
    if (!answered_)
        --time;
}

void revivefiller::RewardFail() {
    // An offer already accepted or declined stops here, so a late time-out cannot fail the level.
    if (!EndOffer())
        return;
    if (GameManager* manager = GameManager::instance.Value().Get())
        manager->OnFail();
}

bool revivefiller::EndOffer() {
    if (answered_)
        return false;
    answered_ = true;
    return true;
}
