#pragma once

#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// Reveals its objects one after another in real time, each after its own delay and with an optional
// sound, the first time its object shows. Hiding the object cuts the rest short; showing it again does
// not replay it.
class SequenceActivator : public engine::Behaviour {
  public:
    struct Entry {
        engine::Ref<engine::GameObject> _g;
        float _time = 0.1f;  // before revealing _g
        std::shared_ptr<const engine::AudioClip> _audio;
        float time_delay_to_play = 0;  // between revealing _g and playing _audio
    };

    std::vector<Entry> _sequence;
    bool is_called = false;

    void OnEnable() override;

    void PlaySound(std::shared_ptr<const engine::AudioClip> clip);

  private:
    engine::Sequence Reveal();

    engine::Ref<engine::AudioSource> _ac;
};
