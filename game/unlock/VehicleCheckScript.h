#pragma once

#include <memory>

#include "engine/objects/Behaviour.h"
#include "engine/physics/Collider.h"
#include "engine/render/Rendering.h"

// A vehicle's selection area: a trigger the on-foot character walks into to look at the vehicle, buy it
// or take it. Paints its markers for the vehicle's lock state and reports the arrival to GameManager.
class VehicleCheckScript : public engine::Behaviour {
  public:
    int CarNumber = 1;
    engine::Ref<engine::GameObject> LockObj;       // drawn by a renderer
    engine::Ref<engine::GameObject> ParkingPlane;  // drawn by a renderer
    std::shared_ptr<engine::Material> LockMaterialTransparent;
    std::shared_ptr<engine::Material> UnLockMaterialTransparent;
    std::shared_ptr<engine::Material> ParkingPlaneLockMaterial;
    std::shared_ptr<engine::Material> ParkingPlaneUnLockMaterial;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Sent by name by the blueprint store: a complete blueprint unlocks the vehicle for good.
    void BluePrintStatusIs(bool Value);
    void StartCheckVehicleLockORUnlock();
    // The arrival of the on-foot character.
    void CheckVehicleLockORUnlock();
    // Buys the vehicle the pop-up shows, which need not be this area's own.
    void buy_car();
    // Lowers obj at `time` units per second of game time until it rests at the last height not below -5.
    engine::Sequence Sloweerr(engine::Ref<engine::GameObject> obj, float time);

    const engine::CallTable& Calls() const override;

  private:
    // The blueprint value panel of the pop-up, with the vehicle's price while it is locked.
    void ShowValuePanel(bool unlocked);
};
