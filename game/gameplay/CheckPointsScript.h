#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// A checkpoint's trigger: the first pass by the player's body pays its coins through the points pop-up
// and moves the respawn point to `spawnPoint`. It then hides itself, so it counts once per level.
class CheckPointsScript : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> pop_up;      // the first child, kept but not used
    engine::Ref<engine::GameObject> spawnPoint;  // where the vehicle comes back

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    [[maybe_unused]] int totalPoints = 0;
};
