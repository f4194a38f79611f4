#pragma once

#include <memory>

#include "engine/math/Math.h"
#include "engine/objects/Behaviour.h"
#include "engine/physics/Collider.h"
#include "engine/render/Rendering.h"

// A ramp's selection area. The areas are siblings under one parent, and an area's position among them
// is its ramp's number. Paints its markers once, when it first runs, and reports each visit of the
// player's vehicle to GameManager.
class RampCheckScript : public engine::Behaviour {
  private:
    engine::Ref<engine::GameObject> my_parent;

  public:
    // Worked out from the sibling position when the area is created; a value set by the scene is replaced.
    int rampNumber = 0;
    engine::Ref<engine::GameObject> LockObj;
    std::shared_ptr<engine::Material> LockMaterialTransparent;
    std::shared_ptr<engine::Material> UnLockMaterialTransparent;
    std::shared_ptr<engine::Material> BarrierLockMat;
    std::shared_ptr<engine::Material> BarrierUnlockMat;
    engine::Ref<engine::GameObject> Barrier;
    // Barrier motion settings; see BarrierDoorScript. The positions are kept as scene data only.
    bool isRotate = false;
    engine::Vector3 FromBarrierRotations;
    engine::Vector3 ToBarrierRotations;
    engine::Vector3 FromBarrierPositions;
    engine::Vector3 ToBarrierPositions;
    float speed = 1.0f;

  private:
    // Set while the player's vehicle is inside, so a visit reports once.
    bool onceOnly = false;

  public:
    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void StartCheckRampLockORUnlock();
    void CheckRampLockORUnlock();
    // Motions for the caller to start.
    engine::Sequence OpenBarrier();
    engine::Sequence CloseBarrier();

    const engine::CallTable& Calls() const override;
};
