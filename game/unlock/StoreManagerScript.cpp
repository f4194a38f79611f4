/*
 * Sells vehicles and ramps for coins and records each sale in the prefs. A button handler closes
 * the pop-up, checks that the number is for sale and still locked, and passes it on to the
 * matching unlock method. That method finds the price, charges it, and only then writes the unlock
 * key and updates the dialogs and markers. A missing price or a short balance therefore ends the
 * attempt with nothing unlocked. GameManager supplies the chosen ramp and the play, buy and
 * balance widgets, and steps that need it are skipped while it is absent.
 */
#include "game/unlock/StoreManagerScript.h"

#include <string>

#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "game/core/Coins.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/rewards/BluePrintManager.h"
#include "game/unlock/SceneData.h"

namespace {

// Vehicle 1 and ramp 1 are free from the first run; nothing above 10 is for sale.
constexpr int kFirstForSale = 2;
constexpr int kLastForSale = 10;
constexpr const char* kUnlockedMessage = "Congratulations! You have Unlocked New Vehicle";
constexpr const char* kNotEnoughCashMessage = "You do not have enough Cash to Unlock New Vehicle";

// Both ends count: 2 and 10 pass, 1 and 11 do not. The number is checked here before a prefs key
// is built from it.
bool ForSale(int number) {
    return number >= kFirstForSale && number <= kLastForSale;
}

GameManager* Controller() {
    return GameManager::instance.Value().Get();
}

}  // namespace

void StoreManagerScript::Awake() {
    // Set before the duplicate check, so time runs at normal speed even when this copy is about to
    // be destroyed.
    engine::Time::SetTimeScale(1.0);
    // The first live instance keeps the place. A later copy destroys its whole object and returns
    // before it can overwrite the shared reference.
    if (instance.Value() && instance.Value().Get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
}

const engine::CallTable& StoreManagerScript::Calls() const {
    static const engine::CallTable table{
        {"_enableCollider", &StoreManagerScript::_enableCollider},
        {"OkButtonAfterUnlockDialogue", &StoreManagerScript::OkButtonAfterUnlockDialogue},
        {"CloseNotHaveEnoughCashDialogue", &StoreManagerScript::CloseNotHaveEnoughCashDialogue},
    };
    return table;
}

void StoreManagerScript::OnPopUpUnlockVehicleButton(int carnumber) {
    unlock::SetShown(PopUpDialogue, false);
    if (!ForSale(carnumber))
        return;
    // An owned vehicle is not charged again; the player is offered play in place of buy.
    if (engine::Prefs::GetInt(core::keys::VehicleNumber(carnumber)) != 0) {
        ShowPlayInsteadOfBuy();
        return;
    }
    UnlockVehicle(carnumber);
}

void StoreManagerScript::UnlockVehicle(int carnumber) {
    const int index = core::VehicleIndex(carnumber);
    const int* price =
        unlock::Entry(vehiclesVirtualCurrToUnlock, index, "StoreManagerScript.vehiclesVirtualCurrToUnlock");
    // The order matters: the price has to be found before Charge runs, so a list that is too short
    // costs the player nothing.
    if (price == nullptr || !Charge(*price))
        return;
    // Written only after the coins are taken. PaintVehicle may still find a list entry missing,
    // but the purchase stands.
    engine::Prefs::SetInt(core::keys::VehicleNumber(carnumber), 1);

    // Vehicle 2 keeps its own order: the selection starts right after its key is written, the dialog
    // is shown last, and the play and buy buttons are left to the selection.
    if (carnumber == 2) {
        if (GameManager* controller = Controller())
            controller->onSelectVehiclesBtn();
        unlock::SetText(AfterUnlockDescText, kUnlockedMessage);
        PaintVehicle(index);
        CompleteBluePrint(carnumber);
        unlock::SetShown(AfterUnlockDialogue, true);
        return;
    }
    ShowAfterUnlock();
    PaintVehicle(index);
    CompleteBluePrint(carnumber);
    // Reads the stored key back, so the buttons change only if the unlock was really recorded.
    if (engine::Prefs::GetInt(core::keys::VehicleNumber(carnumber)) == 1)
        ShowPlayInsteadOfBuy();
}

void StoreManagerScript::PaintVehicle(int index) {
    // The marker and the parking plane are looked up separately, so a gap in one list does not
    // stop the other from being painted.
    if (const auto* marker = unlock::Entry(LockVehicObjs, index, "StoreManagerScript.LockVehicObjs"))
        unlock::PutMaterial(*marker, UnLockMaterialVehic);
    if (const auto* plane = unlock::Entry(ParkingPlane, index, "StoreManagerScript.ParkingPlane"))
        unlock::PutMaterial(*plane, ParkingPlaneUnlockMat);
}

bool StoreManagerScript::Charge(int price) {
    gameCurrency = core::CoinBalance();
    // SpendCoins both tests and takes the price. On false the caller has to stop before writing
    // any unlock key.
    if (!core::SpendCoins(price)) {
        ShowNotEnoughCash();
        return false;
    }
    gameCurrency = core::CoinBalance();
    ShowBalance();
    return true;
}

void StoreManagerScript::OnPopUpUnlockRampButton() {
    unlock::SetShown(PopUpDialogue, false);
    GameManager* controller = Controller();
    if (controller == nullptr)
        return;
    const int rampnumber = controller->rampNum;
    // An owned ramp is ignored without a message, unlike an owned vehicle, which brings up the
    // play button.
    if (!ForSale(rampnumber) || engine::Prefs::GetInt(core::keys::RampNumber(rampnumber)) != 0)
        return;
    UnlockRamp(rampnumber);
}

void StoreManagerScript::UnlockRamp(int rampnumber) {
    // Ramp 2 reads entry 1 of the price, marker and barrier lists, so the three must share one
    // order.
    const int index = rampnumber - 1;
    const int* price =
        unlock::Entry(rampsVirtualCurrToUnlock, index, "StoreManagerScript.rampsVirtualCurrToUnlock");
    if (price == nullptr || !Charge(*price))
        return;
    // Ramp 2 starts the selection before its key is written.
    if (rampnumber == 2) {
        if (GameManager* controller = Controller())
            controller->onSelectVehiclesBtn();
    }
    engine::Prefs::SetInt(core::keys::RampNumber(rampnumber), 1);
    ShowAfterUnlock();
    if (const auto* marker = unlock::Entry(LockRampObjs, index, "StoreManagerScript.LockRampObjs"))
        unlock::PutMaterial(*marker, UnLockMaterialVehic);
    if (const auto* barrier = unlock::Entry(Barrier, index, "StoreManagerScript.Barrier"))
        unlock::PutMaterial(*barrier, BarrierUnlockMat);
}

void StoreManagerScript::OkButtonAfterUnlockDialogue() {
    unlock::SetShown(AfterUnlockDialogue, false);
    // The delayed call goes by name, so this string has to stay the same as the entry in Calls.
    Invoke("_enableCollider", 1.0);
}

void StoreManagerScript::CloseNotHaveEnoughCashDialogue() {
    unlock::SetShown(NotHaveEnoughCashDialogue, false);
}

void StoreManagerScript::_enableCollider() {
    // VehicleNum is 0 until the player has entered a vehicle area; the lookup then logs and skips.
    const auto* area = unlock::Entry(_vehiclesNo, core::VehicleIndex(GameManager::VehicleNum),
                                     "StoreManagerScript._vehiclesNo");
    if (area == nullptr || !*area)
        return;
    if (auto* collider = (*area)->GetComponent<engine::BoxCollider>())
        collider->SetEnabled(true);
}

void StoreManagerScript::ShowNotEnoughCash() {
    unlock::SetShown(NotHaveEnoughCashDialogue, true);
    unlock::SetText(NotHaveEnoughCashDescText, kNotEnoughCashMessage);
}

void StoreManagerScript::ShowAfterUnlock() {
    unlock::SetShown(AfterUnlockDialogue, true);
    unlock::SetText(AfterUnlockDescText, kUnlockedMessage);
}

void StoreManagerScript::ShowBalance() {
    GameManager* controller = Controller();
    // The balance label belongs to GameManager's UI. Without it the purchase goes through and just
    // the display is left alone.
    if (controller == nullptr || !controller->GameEconomyText)
        return;
    if (auto* label = controller->GameEconomyText->GetComponent<engine::Text>())
        label->text = std::to_string(core::CoinBalance());
}

void StoreManagerScript::ShowPlayInsteadOfBuy() {
    if (GameManager* controller = Controller()) {
        unlock::SetShown(controller->PlayButton, true);
        unlock::SetShown(controller->BuyButton, false);
    }
}

void StoreManagerScript::CompleteBluePrint(int carnumber) {
    BluePrintManager* store = BluePrintManager::Instance.Value().Get();
    if (store == nullptr)
        return;
    // Raises the blueprint to its own final value, so a vehicle bought with coins also counts as
    // complete in the blueprint store.
    store->SetBluePrintValueByID(carnumber, store->GetBluePrintFinalValueById(carnumber));
}
