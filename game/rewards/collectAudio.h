#pragma once

#include "engine/audio/Audio.h"
#include "engine/objects/Behaviour.h"

// A one-shot pick-up sound: anything entering plays `collect` and removes the pick-up. A `collect` on
// the pick-up itself plays on a copy left in the scene, since removing the pick-up would cut it; one
// elsewhere (a source many pick-ups share) plays where it is.
class collectAudio : public engine::Behaviour {
  public:
    engine::Ref<engine::AudioSource> collect;

    void OnTriggerEnter(engine::Collider& other) override;
};
