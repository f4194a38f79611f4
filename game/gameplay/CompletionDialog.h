#pragma once

// Two small behaviours of the completion dialog: the level number that gives way to a stamp, and the
// stamp's sound.

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// While shown: `obj` is hidden, and `stamp` appears 1.5 seconds of game time later. The dialog stops
// the time scale, so the stamp waits for game time to run again.
class level_no_on_off : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::GameObject> stamp;

    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Sequence ShowStampLater();
};

class Stamp : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> nextButton;
    std::shared_ptr<const engine::AudioClip> clip;

    void OnEnable() override;
    const engine::CallTable& Calls() const override;

    // Called by the stamp's animation.
    void PlayStampSound();

  private:
    engine::Ref<engine::AudioSource> audioSource;
};
