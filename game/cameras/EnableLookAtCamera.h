#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// A zone over a jump: while the player's vehicle is inside, the vehicle camera shows one of its two side
// views, drawn at random on entry, and the vehicle may level itself in the air.
class EnableLookAtCamera : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> cameraObject;  // not used by the zone itself

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    static void Switch(bool mm, bool jump, bool balance);
};
