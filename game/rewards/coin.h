#pragma once

#include "engine/audio/Audio.h"
#include "engine/objects/Behaviour.h"

// The coin detector: a trigger volume around the player's vehicle that sets every coin it meets
// flying towards the vehicle.
class coin : public engine::Behaviour {
  public:
    engine::Ref<engine::AudioSource> audidoSource;  // played for each coin caught

    void OnTriggerEnter(engine::Collider& other) override;
};
