/*
 * Runs a vehicle's selection area, from its painted lock state to the pop-up that offers it. On
 * Awake it asks the blueprint store for a status, which comes back through BluePrintStatusIs and
 * leads to the first painting. When the on-foot character enters, the area stores its vehicle as
 * the current one, shows the pop-up, fills the value panel, tells GameManager and repaints. Buying
 * goes through StoreManagerScript, using the vehicle number held by the panel. Leaving the area
 * hides the pop-up.
 */
#include "game/unlock/VehicleCheckScript.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/rewards/BluePrintManager.h"
#include "game/rewards/GetBluePrintValueUI.h"
#include "game/unlock/SceneData.h"
#include "game/unlock/StoreManagerScript.h"

namespace {

constexpr float kMarkerSinkSpeed = 3.0f;
// The marker stops at the last height that is not below this.
constexpr float kMarkerRestHeight = -5.0f;

GameManager* Controller() {
    return GameManager::instance.Value().Get();
}

// Found through its parent GeneralUI on each call, so no reference is kept; the empty result is
// one that SetShown skips.
engine::Ref<engine::GameObject> PopUp() {
    GameManager* controller = Controller();
    if (controller == nullptr || !controller->GeneralUI)
        return nullptr;
    return controller->GeneralUI->FindChild("PopUpForLockUnlockDialogue");
}

GetBluePrintValueUI* ValuePanel() {
    engine::GameObject* object = engine::GameObject::Find("Blueprint_value_selection");
    return object != nullptr ? object->GetComponent<GetBluePrintValueUI>() : nullptr;
}

}  // namespace

// BluePrintStatusIs is sent by name, so renaming the method means keeping its entry here in step
// with the sender.
const engine::CallTable& VehicleCheckScript::Calls() const {
    static const engine::CallTable table{
        {"BluePrintStatusIs", &VehicleCheckScript::BluePrintStatusIs},
        {"buy_car", &VehicleCheckScript::buy_car},
    };
    return table;
}

void VehicleCheckScript::Awake() {
    // An area whose vehicle has no blueprint gets no answer and stays as the scene painted it until
    // the player first walks in.
    if (BluePrintManager* store = BluePrintManager::Instance.Value().Get())
        store->GetBluePrintStatusById(CarNumber, gameObject());
}

void VehicleCheckScript::OnTriggerEnter(engine::Collider& other) {
    if (unlock::IsTagged(other, "ThirdPersonPlayer"))
        CheckVehicleLockORUnlock();
}

void VehicleCheckScript::OnTriggerExit(engine::Collider& other) {
    if (unlock::IsTagged(other, "ThirdPersonPlayer"))
        unlock::SetShown(PopUp(), false);
}

void VehicleCheckScript::BluePrintStatusIs(bool Value) {
    // Only a true answer writes the key. A false one must not clear it, since the vehicle may have
    // been bought with coins.
    if (Value)
        engine::Prefs::SetInt(core::keys::VehicleNumber(CarNumber), 1);
    StartCheckVehicleLockORUnlock();
}

void VehicleCheckScript::StartCheckVehicleLockORUnlock() {
    const bool unlocked = engine::Prefs::GetInt(core::keys::VehicleNumber(CarNumber)) != 0;
    unlock::PutMaterial(LockObj, unlocked ? UnLockMaterialTransparent : LockMaterialTransparent);
    unlock::PutMaterial(ParkingPlane, unlocked ? ParkingPlaneUnLockMaterial : ParkingPlaneLockMaterial);
    // The two buttons are shared by all areas through GameManager, so whichever area ran this last
    // decides which of them shows.
    if (GameManager* controller = Controller()) {
        unlock::SetShown(controller->BuyButton, !unlocked);
        unlock::SetShown(controller->PlayButton, unlocked);
    }
}

void VehicleCheckScript::CheckVehicleLockORUnlock() {
    // Stored first, because PowersUpgradeScript and other readers of this key take it as the
    // chosen vehicle.
    engine::Prefs::SetInt(core::keys::CarNumber, CarNumber);
    engine::Log::Info("Now Vehicle Number------------" +
                      std::to_string(engine::Prefs::GetInt(core::keys::CarNumber)));

    const bool unlocked = engine::Prefs::GetInt(core::keys::VehicleNumber(CarNumber)) != 0;
    // Runs on every entry to an unlocked area. A marker that has already sunk starts from its
    // resting height, so it stays down.
    if (unlocked)
        StartCoroutine(Sloweerr(LockObj, kMarkerSinkSpeed));
    unlock::SetShown(PopUp(), true);
    ShowValuePanel(unlocked);
    if (GameManager* controller = Controller())
        controller->InVehicleArea(CarNumber);
    // Comes after InVehicleArea, so the play and buy buttons end up matching this vehicle's stored
    // state.
    StartCheckVehicleLockORUnlock();
}

void VehicleCheckScript::ShowValuePanel(bool unlocked) {
    // Looked up after the pop-up is shown: the panel may sit inside it, and only shown objects are found.
    GetBluePrintValueUI* panel = ValuePanel();
    if (panel == nullptr)
        return;
    // buy_car later reads this number back, which makes the panel the record of what is on offer.
    panel->PlayerID = CarNumber;
    StoreManagerScript* shop = StoreManagerScript::instance.Value().Get();
    // For an unlocked vehicle, or without a shop, price_to_buy keeps its earlier value; the panel
    // is refreshed either way.
    if (!unlocked && shop != nullptr) {
        if (const int* price = unlock::Entry(shop->vehiclesVirtualCurrToUnlock, core::VehicleIndex(CarNumber),
                                             "StoreManagerScript.vehiclesVirtualCurrToUnlock"))
            panel->price_to_buy = *price;
    }
    panel->Refresh();
}

void VehicleCheckScript::buy_car() {
    GetBluePrintValueUI* panel = ValuePanel();
    StoreManagerScript* store = StoreManagerScript::instance.Value().Get();
    // No price or ownership check here: the shop's handler does both before it takes any coins.
    if (panel != nullptr && store != nullptr)
        store->OnPopUpUnlockVehicleButton(panel->PlayerID);
}

engine::Sequence VehicleCheckScript::Sloweerr(engine::Ref<engine::GameObject> obj, float time) {
    if (!obj)
        co_return;
    float height = obj->transform().Position().y;
    // Lowered by the game time since the last placement, so a resume within the starting frame (an
    // entry happens during physics) leaves the marker where it was.
    double placedAt = engine::Time::GameTime();
    // At 3 units per second a 0.02 s frame lowers the marker 0.06. From -4.98 the next height
    // would be -5.04, so the loop ends and the marker stays at -4.98. The object is tested again
    // after each wait because it may be gone by then.
    while (obj && height >= kMarkerRestHeight) {
        // x and z are read afresh each frame, so only the height is controlled here and sideways
        // movement by other code survives.
        const engine::Vector3 position = obj->transform().Position();
        obj->transform().SetPosition({position.x, height, position.z});
        co_await engine::NextFrame();
        const double now = engine::Time::GameTime();
        height -= static_cast<float>(now - placedAt) * time;
        placedAt = now;
    }
}
