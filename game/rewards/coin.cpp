/*
 * Flags a touched "Coin" so that its own coinmove flies it in. The log line and sound follow even
 * if the object has no coinmove.
 */
#include "game/rewards/coin.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/rewards/coinmove.h"

void coin::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* caught = other.gameObject();
    if (!caught->CompareTag("Coin"))
        return;
    if (auto* motion = caught->GetComponent<coinmove>())
        motion->moveCoin = true;
    engine::Log::Info(caught->name() + " COIN ");
    if (engine::AudioSource* sound = audidoSource.Get())
        sound->Play();
}
