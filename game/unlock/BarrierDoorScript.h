#pragma once

#include "engine/math/Math.h"
#include "engine/objects/Behaviour.h"
#include "engine/physics/Collider.h"

// A trigger at an entrance that swings its barrier open when the player's vehicle ("Player") or an
// opponent ("AI") arrives, and sets off the fireworks. Every entry starts another opening; overlapping
// motions all end at the open rotation.
//
// Only turning barriers move: with isRotate clear the barrier stays where it is (no sliding), so a door
// can be made purely decorative by clearing the flag. The positions are kept as scene data only.
class BarrierDoorScript : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> Barrier;
    bool isRotate = false;
    engine::Vector3 FromBarrierRotations;  // closed, Euler degrees
    engine::Vector3 ToBarrierRotations;    // open, Euler degrees
    engine::Vector3 FromBarrierPositions;
    engine::Vector3 ToBarrierPositions;
    float speed = 1.0f;  // seconds per motion
    engine::Ref<engine::GameObject> fireworks;

    void OnTriggerEnter(engine::Collider& other) override;

    // Motions for the caller to start.
    engine::Sequence OpenBarrier();
    engine::Sequence CloseBarrier();
};
