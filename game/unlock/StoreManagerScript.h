#pragma once

#include <memory>
#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/ClassWide.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Widgets.h"

// The gameplay scene's coin shop: turns coins into a permanent unlock of a vehicle (2 to 10) or a ramp
// (2 to 10), repaints the unlocked item's markers and answers with one of two dialogs. Every array is
// indexed by number - 1.
class StoreManagerScript : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> NotHaveEnoughCashDialogue;
    engine::Ref<engine::GameObject> AfterUnlockDialogue;
    engine::Ref<engine::GameObject> PopUpDialogue;
    engine::Ref<engine::Text> AfterUnlockDescText;
    engine::Ref<engine::Text> NotHaveEnoughCashDescText;
    std::vector<int> rampsVirtualCurrToUnlock;
    std::vector<int> vehiclesVirtualCurrToUnlock;
    std::shared_ptr<engine::Material> UnLockMaterialVehic;
    std::shared_ptr<engine::Material> BarrierUnlockMat;
    std::shared_ptr<engine::Material> ParkingPlaneUnlockMat;
    std::vector<engine::Ref<engine::GameObject>> LockRampObjs;
    std::vector<engine::Ref<engine::GameObject>> LockVehicObjs;
    std::vector<engine::Ref<engine::GameObject>> Barrier;
    std::vector<engine::Ref<engine::GameObject>> ParkingPlane;

  private:
    // Working copy of the balance during one attempt; the store stays the authority.
    int gameCurrency = 0;

  public:
    // Area objects of the vehicles; each carries the box collider that OkButtonAfterUnlockDialogue
    // turns back on.
    std::vector<engine::Ref<engine::GameObject>> _vehiclesNo;

    static inline engine::ClassWide<engine::Ref<StoreManagerScript>> instance{};

    void Awake() override;

    void OnPopUpUnlockVehicleButton(int carnumber);
    // Ramp rampNum of the gameplay controller.
    void OnPopUpUnlockRampButton();
    void OkButtonAfterUnlockDialogue();
    void CloseNotHaveEnoughCashDialogue();

    const engine::CallTable& Calls() const override;

  private:
    void _enableCollider();

    void UnlockVehicle(int carnumber);
    void UnlockRamp(int rampnumber);
    // Takes the price when the balance covers it and shows the new balance; else the not-enough dialog.
    bool Charge(int price);
    void PaintVehicle(int index);
    void ShowNotEnoughCash();
    void ShowAfterUnlock();
    void ShowBalance();
    void ShowPlayInsteadOfBuy();
    void CompleteBluePrint(int carnumber);
};
