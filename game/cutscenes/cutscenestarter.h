#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// A zone that plays a cut-scene with the player's vehicle carried by the cut-scene's car, then completes
// the level. It fires for the first "Player" entry only, so the completion is not reopened.
class cutscenestarter : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> Player;  // the vehicle's root, once it entered
    engine::Ref<engine::GameObject> CutScene;
    engine::Ref<engine::GameObject> CutSceneCar;
    float TimeLineTime = 0;

    void OnTriggerEnter(engine::Collider& other) override;
    const engine::CallTable& Calls() const override;

    void complete();
    void endthis();

  private:
    void Carry(engine::GameObject& vehicle);

    bool fired_ = false;
};
