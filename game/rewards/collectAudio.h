#pragma once

#include "engine/audio/Audio.h"
#include "engine/objects/Behaviour.h"

// A one-shot pick-up sound: anything entering plays `collect` and removes the pick-up. The sound plays
// on a copy of `collect` left in the scene, since removing the pick-up would cut a sound played on it.
class collectAudio : public engine::Behaviour {
  public:
    engine::Ref<engine::AudioSource> collect;

    void OnTriggerEnter(engine::Collider& other) override;
};
