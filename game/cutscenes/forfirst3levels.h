#pragma once

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// Plays a sound once when one of the first three levels starts.
class forfirst3levels : public engine::Behaviour {
  public:
    std::shared_ptr<const engine::AudioClip> cardSound;

    void Start() override;

  private:
    engine::Ref<engine::AudioSource> audioSource;
};
