#pragma once

// The small behaviours around a fall: the trigger below the track, the respawn notice and the revive
// offer's count-down label.

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"
#include "engine/ui/Widgets.h"

// Below the track: the player's body falling in sends its vehicle back to the respawn point.
class VehicleFallScript : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};

// The respawn notice hides itself three seconds of game time after it is shown.
class RespawnText : public engine::Behaviour {
  public:
    void OnEnable() override;

  private:
    engine::Sequence HideLater();
};

// The seconds left to accept a revive. The panel's own animation counts down and ends the offer.
// An answered offer counts no further: the animation may still be running under the failure dialog.
class revivefiller : public engine::Behaviour {
  public:
    int time = 5;
    engine::Ref<engine::Text> textReference;

    void OnEnable() override;
    void Update() override;
    const engine::CallTable& Calls() const override;

    void decrementTime();
    void RewardFail();
    // The offer was answered (accepted, declined or run out); false when it already had been.
    bool EndOffer();

  private:
    bool answered_ = false;
};
