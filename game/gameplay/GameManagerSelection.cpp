// The hand-over from the on-foot phase to the vehicle, and its release.
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Widgets.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "game/core/Progress.h"
#include "game/core/ProgressionEvents.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SceneSteps.h"
#include "game/unlock/StoreManagerScript.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"

using engine::GameObject;
using engine::Prefs;
namespace keys = core::keys;

namespace {

// A vehicle without a controller still reaches SetTargetCar, with a null target.
void FollowWithCamera(GameObject* cameraObject, GameObject& vehicle) {
    if (cameraObject == nullptr)
        return;
    if (auto* camera = cameraObject->GetComponent<platform::vehicle::FollowCamera>())
        camera->SetTargetCar(gameplay::ControllerOf(vehicle));
}

}  // namespace

// The choice is kept twice: VehicleNum drives the hand-over in this scene, and the stored key
// preserves the number beyond it.
void GameManager::InVehicleArea(int vehicleNumber) {
    VehicleNum = vehicleNumber;
    Prefs::SetInt(keys::previous_vehicle_number, vehicleNumber);
}

// Both halves are needed: an owned vehicle may have no object in this scene, and an object may
// belong to a vehicle not owned. Unlike ChildOrError, this check logs nothing when the child is
// absent.
bool GameManager::CanPlaceVehicleChosenLast() const {
    const GameObject* vehicles = ConfiguredVehicles.Get();
    return core::VehicleOwned(VehicleNum) && vehicles != nullptr &&
           vehicles->Child(core::VehicleIndex(VehicleNum)) != nullptr;
}

// Checks the vehicle before anything is reported or hidden, so a missing one leaves the scene as
// it was apart from an error line. After that come the start event and the hand-over.
void GameManager::onSelectVehiclesBtn() {
    // With nothing to hand over to, the player stays on foot rather than behind a camera on no vehicle.
    if (gameplay::ChildOrError(ConfiguredVehicles.Get(), core::VehicleIndex(VehicleNum), "vehicle") ==
        nullptr)
        return;
    // Refreshed here because onSelectRampBtn, later in the same chain, uses mode to choose between
    // a count-down and an immediate start.
    mode = Prefs::GetInt(keys::mode_is);
    if (mode == core::CareerMode) {
        core::SendProgression("Mode Career Level " + std::to_string(rampNum) + " Start");
    } else if (mode == core::RaceMode) {
        // The race flow's own events carry the race level, so this one does too.
        const int raceLevel = Prefs::GetInt(keys::selected_multi_level_is);
        core::SendProgression("Mode Multiplayer Level " + std::to_string(raceLevel) + " Start");
    }
    Prefs::SetInt(keys::FirstTimePlay, 1);
    some_wait_for_fade();
}

// Nothing waits here, despite the name. The swap from character to vehicle, the placing on the
// ramp and the call to onSelectRampBtn all run within this one call.
void GameManager::some_wait_for_fade() {
    // Despite the list's name, its objects are switched on here.
    gameplay::SetAllShown(thingstooff, true);
    gameplay::SetShown(gameplay::ChildNamed(GeneralUI, "PopUpForLockUnlockDialogue"), false);
    gameplay::SetShown(SelectionVehicles, false);

    GameObject* vehicle =
        gameplay::ChildOrError(ConfiguredVehicles.Get(), core::VehicleIndex(VehicleNum), "vehicle");
    // Has to be set before onSelectRampBtn, which holds the vehicle through this field, as
    // StartVehicle later releases it.
    currentVehicle = vehicle;
    gameplay::SetShown(vehicle, true);
    // Shown only briefly: onSelectRampBtn hides this camera again and StartVehicle brings it back.
    // The follow target set below is already in place by then.
    gameplay::SetShown(VehicleCamera, true);
    gameplay::SetShown(ThirdPersonCamera, false);
    if (vehicle != nullptr)
        FollowWithCamera(VehicleCamera.Get(), *vehicle);

    gameplay::SetShown(SelectionVehiclesObjects, false);
    gameplay::SetShown(ThirdPersonCharacter, false);
    gameplay::SetShown(ThirdPersonControls, false);
    gameplay::SetAllShown(OneToTenNumbersVehic, false);

    // One-based, so both lookups below subtract one. SelectionRampObjects and Ramps must list
    // their children in the same order, since one number indexes both.
    const int ramp = core::RampOfLevel(rampNum);
    gameplay::SetShown(SelectionRampObjects, true);
    gameplay::SetChildrenShown(SelectionRampObjects.Get(), false);
    gameplay::SetShown(gameplay::ChildOrError(SelectionRampObjects.Get(), ramp - 1, "ramp selection"), true);

    GameObject* rampObject = gameplay::ChildOrError(Ramps.Get(), ramp - 1, "ramp");
    // The ramp's first child marks the start line. Without it the vehicle stays where it is and no
    // respawn point is set here, so a fall with no earlier checkpoint goes straight to OnFail.
    if (GameObject* start = rampObject != nullptr ? rampObject->Child(0) : nullptr) {
        const engine::Vector3 position = start->transform().Position();
        const engine::Quaternion rotation = start->transform().Rotation();
        if (vehicle != nullptr)
            gameplay::Place(*vehicle, position, rotation);
        // The ramp's start is the first respawn point; the free respawns are left as they are.
        isCheckpoint = true;
        checkpointPosition = position;
        checkpointRotation = rotation;
    }
    onSelectRampBtn();
}

// Holds the vehicle at the start and arranges its release. Career mode with level_number 0
// releases it within this call; otherwise Start321Animation does so later. Both some_wait_for_fade
// and InRampArea end here, so it can run more than once in a level and has to tolerate objects
// already hidden.
void GameManager::onSelectRampBtn() {
    gameplay::SetShown(VehicleCamera, false);
    GameObject* vehicle = currentVehicle.Get();
    if (vehicle != nullptr) {
        // The first child is shown only while the vehicle is held; StartVehicle hides it again.
        gameplay::SetShown(vehicle->Child(0), true);
        // Held on its line until released.
        gameplay::LockWorldZ(*vehicle);
    }
    gameplay::SetShown(gameplay::ChildNamed(GeneralUI, "PopUpForLockUnlockDialogue"), false);
    gameplay::SetShown(SelectionRampObjects, false);
    gameplay::SetShown(fader, true);

    // Early career levels get their count-down from their cut-scenes instead.
    if (level_number != 0 || mode != core::CareerMode)
        StartCoroutine(Start321Animation(delay321));
    else
        StartVehicle();

    // Each entry's second child is switched off separately from the entry, so it stays hidden even
    // when some_wait_for_fade shows that entry again.
    if (GameObject* selection = SelectionRampObjects.Get()) {
        for (size_t i = 0; i < selection->ChildCount(); ++i)
            gameplay::SetShown(selection->Child(i)->Child(1), false);
        gameplay::SetChildrenShown(selection, false);
    }
    // The barrier comes from the last InRampArea call. If none was stored, OpenBarrier returns at
    // once.
    StartCoroutine(OpenBarrier(barrierSelectedWhenInRampArea, true,
                               FromBarrierRotationsSelectedWhenInRampArea,
                               ToBarrierRotationsSelectedWhenInRampArea, 3.0f));
}

// Two delays add up: with a wait of 2 and a startVehicleTime of 3, the vehicle is released about 5
// seconds after the call. StartVehicle is invoked by name, so renaming it means changing this
// string too.
engine::Sequence GameManager::Start321Animation(float wait) {
    co_await engine::WaitSeconds(wait);
    gameplay::SetShown(Start321AnimationObject, true);
    Invoke("StartVehicle", startVehicleTime);
}

// Undoes the hold from onSelectRampBtn. Constraints are cleared altogether, not just the Z lock,
// and the controls and camera appear even when there is no current vehicle.
void GameManager::StartVehicle() {
    engine::Log::Info("Car chaliiiii_--------------------");
    gameplay::SetShown(VehicleControls, true);
    if (GameObject* vehicle = currentVehicle.Get()) {
        gameplay::SetShown(vehicle->Child(0), false);
        gameplay::ClearConstraints(*vehicle);
    }
    gameplay::SetShown(VehicleCamera, true);
}

void GameManager::InRampArea(int /*rampNumber*/, ObjectRef barrier, engine::Vector3 from,
                             engine::Vector3 to) {
    // The level's ramp is fixed by the level number, whichever area was entered.
    barrierSelectedWhenInRampArea = barrier;
    // The barrier and both angles must be stored before onSelectRampBtn runs, because it passes
    // them on to OpenBarrier.
    FromBarrierRotationsSelectedWhenInRampArea = from;
    ToBarrierRotationsSelectedWhenInRampArea = to;
    onSelectRampBtn();
}

// Turns the barrier a little each frame by blending the Euler angles component by component. From
// 0 to 90 degrees over 3 seconds it stands at 45 after 1.5. The blend does not look for the
// shorter way round: 0 to 270 passes through 180.
engine::Sequence GameManager::OpenBarrier(ObjectRef barrier, bool rotate, engine::Vector3 from,
                                          engine::Vector3 to, float duration) {
    if (!rotate || !barrier)
        co_return;
    double elapsed = 0.0;
    while (elapsed < duration) {
        const float t = static_cast<float>(elapsed / duration);
        barrier->transform().SetLocalEulerAngles(from + (to - from) * t);
        co_await engine::NextFrame();
        // The barrier can be destroyed while this sequence is suspended, so the reference is
        // tested again after each frame before it is used.
        if (!barrier)
            co_return;
        elapsed += engine::Time::DeltaTime();
    }
    // The loop's last step falls short of the end, so the final angles are set exactly here. A
    // duration of zero skips the loop, and with it the division, and lands here directly.
    barrier->transform().SetLocalEulerAngles(to);
}

void GameManager::onUnlockRampBtn() {
    if (StoreManagerScript* store = StoreManagerScript::instance.Value().Get())
        store->OnPopUpUnlockRampButton();
}

void GameManager::onUnlockVehicleBtn() {}

void GameManager::CrossBtnPopUpForLockUnlockDg() {
    gameplay::SetShown(gameplay::ChildNamed(GeneralUI, "PopUpForLockUnlockDialogue"), false);
}

// Sits the pop-up at the bottom centre of its parent.
void GameManager::ChangingPopUpDialogueRect() {
    GameObject* popUp = gameplay::ChildNamed(GeneralUI, "PopUpForLockUnlockDialogue");
    auto* rect = popUp != nullptr ? popUp->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr)
        return;
    // Pivot and both anchors share the point halfway across and at the bottom. Only these three
    // are written; offset and size stay as they were.
    rect->pivot = {0.5f, 0.0f};
    rect->anchorMin = {0.5f, 0.0f};
    rect->anchorMax = {0.5f, 0.0f};
}
