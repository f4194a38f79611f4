/*
 * Runs a trigger zone that hands the player's vehicle to a cut-scene. Entry shows the cut-scene,
 * attaches the vehicle to its car and, for a zone with one of two tags, schedules `complete` by
 * name through the call table. `complete` notifies the game manager, then hides the cut-scene
 * through `endthis`.
 */
#include "game/cutscenes/cutscenestarter.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/GameManager.h"
#include "platform/vehicle/VehicleController.h"

using engine::GameObject;

const engine::CallTable& cutscenestarter::Calls() const {
    static const engine::CallTable table{
        {"complete", &cutscenestarter::complete},
        {"endthis", &cutscenestarter::endthis},
    };
    return table;
}

void cutscenestarter::OnTriggerEnter(engine::Collider& other) {
    if (fired_ || !other.gameObject()->CompareTag("Player"))
        return;
    fired_ = true;
    // The tagged object is the vehicle's collider; the body's object is the vehicle itself.
    engine::Rigidbody* body = other.attachedRigidbody();
    // A collider with no body falls back to its own object, which is then the one carried.
    GameObject* vehicle = body != nullptr ? body->gameObject() : other.gameObject();
    Player = vehicle;
    if (CutScene)
        CutScene->SetActive(true);
    Carry(*vehicle);
    // Zones with other tags schedule no ending here; `complete` and `endthis` stay callable by
    // name.
    if (gameObject()->CompareTag("ENDCS") || gameObject()->CompareTag("STARTCS"))
        Invoke("complete", TimeLineTime);
}

// Held still on the car: a moving body would fall off it.
void cutscenestarter::Carry(GameObject& vehicle) {
    if (!CutSceneCar) {
        engine::Log::Error("cutscenestarter " + gameObject()->name() +
                           ": no car to carry the player; the cut-scene plays without it");
        return;
    }
    vehicle.SetParent(CutSceneCar.Get(), true);
    if (auto* controller = vehicle.GetComponent<platform::vehicle::VehicleController>())
        controller->SetKinematic(true);
}

void cutscenestarter::complete() {
    // The cut-scene is hidden even when there is no manager to notify.
    if (GameManager* manager = GameManager::instance.Value().Get()) {
        manager->show_level_complete_reward_panel();
        manager->OnComplete();
    }
    endthis();
}

void cutscenestarter::endthis() {
    if (CutScene)
        CutScene->SetActive(false);
}
