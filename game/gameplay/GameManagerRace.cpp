// Race mode: preparing the race from the race level, and the racing kit's calls into the controller.
#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "game/ads/AdsManager.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "game/core/ProgressionEvents.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SceneSteps.h"
#include "game/race/RaceSetUp.h"
#include "platform/racing/RaceHooks.h"
#include "platform/racing/RaceManager.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"

using engine::GameObject;
using engine::Prefs;
namespace keys = core::keys;

namespace {

// Prepares a race and answers the racing kit while it runs. multiplayer_mode_vehicle_auto_on turns
// the stored race level into an environment, opponents and a player vehicle, registers the hooks,
// and shows the kit's objects once these are ready. The kit then reports back through the hooks:
// the count-down shows the controls, the start raises the flag that raceIsRunning returns, and the
// finish runs OnComplete_multi. Each hook looks the manager up when it is called, so none keeps a
// pointer to a scene that has gone; without a manager it does nothing, or answers false or null.
GameManager* Live() {
    return GameManager::instance.Value().Get();
}

// The kit reaches whichever gameplay scene is live through these.
void RegisterRaceHooks() {
    auto& hooks = platform::racing::RaceHooks::Current();
    hooks.countdownStarted = [] {
        if (GameManager* manager = Live())
            manager->on_vehicle_controls();
    };
    hooks.raceStarted = [] {
        if (GameManager* manager = Live())
            manager->_is_multiplayer_race_start = true;
    };
    hooks.raceIsRunning = [] {
        GameManager* manager = Live();
        return manager != nullptr && manager->_is_multiplayer_race_start;
    };
    hooks.playerFinished = [] {
        if (GameManager* manager = Live())
            manager->OnComplete_multi();
    };
    hooks.playerVehicle = []() -> GameObject* {
        GameManager* manager = Live();
        return manager != nullptr ? manager->currentVehicle.Get() : nullptr;
    };
}

int DrawnVehicle() {
    // Drawn when the race set-up gives vehicle 0. Range leaves out its upper bound, so the index
    // stays within the table.
    return race::kDrawnVehicles[engine::Random::Range(0, static_cast<int>(std::size(race::kDrawnVehicles)))];
}

}  // namespace

void GameManager::multiplayer_mode_vehicle_auto_on() {
    gameplay::SetAllShown(multiplayer_env, false);
    const int level = race::PlayableRaceLevel(Prefs::GetInt(keys::selected_multi_level_is));
    // Kept so that the completion and failure events name the level really played.
    int_mulitpler_is = level;
    if (level_number_text)
        level_number_text->text = std::to_string(level);

    // Indexed by the race level itself, without subtracting one: level 3 uses entry 3.
    GameObject* environment = gameplay::EntryOrError(multiplayer_env, level, "race environment");
    gameplay::SetShown(environment, true);
    GameObject* path = gameplay::ChildOrError(environment, 0, "race path");
    GameObject* spawnPoints = gameplay::ChildOrError(environment, 1, "race spawn points");
    gameplay::SetShown(path, true);
    gameplay::SetShown(spawnPoints, true);
    // The reference is held as a plain Behaviour; if it is empty or of another type the cast gives
    // null and the containers are not set.
    if (auto* kit = dynamic_cast<platform::racing::RaceManager*>(race_manager.Get())) {
        kit->pathContainer = path;
        kit->spawnPointContainer = spawnPoints;
    }

    const race::RaceSetUp setUp = race::RaceSetUpOf(level);
    Prefs::SetInt(keys::Opponents, setUp.opponents);
    if (setUp.playerVehicle)
        Prefs::SetString(keys::PlayerVehicle, *setUp.playerVehicle);
    // The player races in the configured vehicle the table names, the one the camera and the level's
    // triggers know; the kit's copy of "PlayerVehicle" goes stale from level 9 on.
    const int vehicleNumber = setUp.vehicle != 0 ? setUp.vehicle : DrawnVehicle();

    // Registered before multiplayer_GO is shown, so the kit finds the hooks when it wakes.
    RegisterRaceHooks();
    gameplay::SetShown(ThirdPersonCamera, false);
    gameplay::SetShown(gameplay::ChildNamed(GeneralUI, "PopUpForLockUnlockDialogue"), false);
    gameplay::SetShown(SelectionVehicles, false);

    GameObject* vehicle =
        gameplay::ChildOrError(ConfiguredVehicles.Get(), core::VehicleIndex(vehicleNumber), "vehicle");
    // The playerVehicle hook hands this out, so it too must be set before the kit wakes.
    currentVehicle = vehicle;
    gameplay::SetShown(vehicle, true);
    gameplay::SetShown(VehicleCamera, true);
    auto* controller = vehicle != nullptr ? gameplay::ControllerOf(*vehicle) : nullptr;
    if (auto* camera =
            VehicleCamera ? VehicleCamera->GetComponent<platform::vehicle::FollowCamera>() : nullptr)
        camera->SetTargetCar(controller);
    // Keeps the player from driving off while the race is still being set up.
    if (controller != nullptr)
        controller->SetCanControl(false);
    // Shown after the keys are written and the vehicle is out: the kit reads both when it wakes.
    gameplay::SetAllShown(multiplayer_GO, true);

    gameplay::SetShown(SelectionVehiclesObjects, false);
    gameplay::SetShown(ThirdPersonCharacter, false);
    gameplay::SetShown(ThirdPersonControls, false);
    gameplay::SetAllShown(OneToTenNumbersVehic, false);
    // The parent is shown with its children hidden, then one child is shown again: ramp 4 is child
    // 3.
    gameplay::SetShown(SelectionRampObjects, true);
    gameplay::SetChildrenShown(SelectionRampObjects.Get(), false);
    gameplay::SetShown(
        gameplay::ChildOrError(SelectionRampObjects.Get(), core::RampOfLevel(rampNum) - 1, "ramp selection"),
        true);
}

void GameManager::on_vehicle_controls() {
    gameplay::SetShown(VehicleControls, true);
}

void GameManager::OnComplete_multi() {
    // From here on OnFail and onPauseBtn return at once. Unlike OnComplete, this leaves the time
    // scale alone.
    raceFinished = true;
    gameplay::SetVehicleSoundsOn(false);
    // The race level played, which a stored level out of range was clamped to.
    core::SendProgression("Mode Multiplayer Level " + std::to_string(int_mulitpler_is) + " Completed");
    gameplay::SetShown(VehicleControls, false);
    gameplay::SetShown(gameplay::ChildNamed(canvas_main, "PauseButton"), false);
    // Finishing level 7 sets the key of level 8 to 1; the last level has no successor, so nothing
    // is written.
    if (int_mulitpler_is < core::RaceLevelCount)
        Prefs::SetInt(keys::RampNumber_Multiplayer(int_mulitpler_is + 1), 1);
    if (AdsManager* ads = gameplay::Ads())
        ads->ShowBanner();
}
