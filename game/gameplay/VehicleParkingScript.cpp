/*
 * Ends a level when a collider tagged "Player" enters this trigger. OnTriggerEnter stops the
 * vehicle, sets done and schedules the delayed steps by the names listed in Calls; from then on
 * Update holds the brakes. make_kinematic freezes the vehicle after the braking delay, and in
 * career mode wait_and_open_panels follows to end the run and call the manager's completion. These
 * steps share the vehicle through player_root.
 */
#include "game/gameplay/VehicleParkingScript.h"

#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Coins.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SceneSteps.h"
#include "platform/vehicle/VehicleController.h"

using platform::vehicle::VehicleController;

namespace {

constexpr double RaceFreezeSeconds = 2.0;
constexpr double CareerFreezeSeconds = 1.0;
constexpr double CompletionSeconds = 2.0;
constexpr float MusicPauseSeconds = 5.0f;

}  // namespace

const engine::CallTable& VehicleParkingScript::Calls() const {
    static const engine::CallTable table{
        {"make_kinematic", &VehicleParkingScript::make_kinematic},
        {"wait_and_open_panels", &VehicleParkingScript::wait_and_open_panels},
    };
    return table;
}

VehicleController* VehicleParkingScript::FindPlayerVehicle() {
    engine::GameObject* vehicle = engine::GameObject::FindWithTag("Player_Vehicle");
    return vehicle != nullptr ? gameplay::ControllerOf(*vehicle) : nullptr;
}

void VehicleParkingScript::Start() {
    game_end_called = false;
    if (VehicleController* vehicle = FindPlayerVehicle())
        player_root = vehicle;
}

void VehicleParkingScript::OnTriggerEnter(engine::Collider& other) {
    const int mode = engine::Prefs::GetInt(core::keys::mode_is);
    if (!other.gameObject()->CompareTag("Player"))
        return;
    gameplay::SetShown(celebrationObjects, true);
    done = true;
    // Start may have found no tagged vehicle, so the lookup is tried again before the brakes are
    // needed.
    if (!player_root)
        player_root = FindPlayerVehicle();
    if (VehicleController* vehicle = player_root.Get()) {
        vehicle->SetEngineRunning(false);
        vehicle->SetBrake(1.0f);
    }
    // The delay leaves the brakes time to act before the body is frozen: one second outside a
    // race, two in a race. In career mode the panels follow at two seconds, after the freeze.
    Invoke("make_kinematic", mode == core::RaceMode ? RaceFreezeSeconds : CareerFreezeSeconds);
    if (GameManager* manager = GameManager::instance.Value().Get())
        StartCoroutine(manager->PauseBGMAndPlay(MusicPauseSeconds));
    if (auto* sound = GetComponent<engine::AudioSource>())
        sound->SetEnabled(true);
    if (mode == core::CareerMode)
        Invoke("wait_and_open_panels", CompletionSeconds);
}

void VehicleParkingScript::Update() {
    if (!done)
        return;
    VehicleController* vehicle = player_root.Get();
    // A missing vehicle is looked up again every frame once parked; braking then starts on the
    // frame after the lookup succeeds.
    if (vehicle == nullptr) {
        player_root = FindPlayerVehicle();
        return;
    }
    // Written every frame, so a different value set elsewhere lasts only until the next Update.
    vehicle->SetHandBrake(1.0f);
    vehicle->SetBrake(1.0f);
    vehicle->SetClutch(1.0f);
    vehicle->ApplyClutch();
}

void VehicleParkingScript::make_kinematic() {
    if (VehicleController* vehicle = player_root.Get())
        vehicle->SetKinematic(true);
}

void VehicleParkingScript::wait_and_open_panels() {
    GameManager* manager = GameManager::instance.Value().Get();
    if (manager == nullptr)
        return;
    manager->is_race_end = true;
    manager->isParking = false;
    // This freeze goes by the chosen vehicle number instead of player_root, so it also reaches a
    // vehicle that has no controller.
    engine::GameObject* vehicle = gameplay::ChildOrError(
        manager->ConfiguredVehicles.Get(), core::VehicleIndex(GameManager::VehicleNum), "vehicle");
    if (vehicle != nullptr)
        gameplay::MakeKinematic(*vehicle);
    gameEconomyRuntime = core::AddCoins(manager->OnParkingPoints);
    manager->RefreshCoinLabel(gameEconomyRuntime);
    if (!game_end_called) {
        game_end_called = true;
        manager->OnComplete();
    }
}
