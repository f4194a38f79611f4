#pragma once

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/objects/Behaviour.h"

// The click every button makes, played through the audio source on this object.
class play_fx : public engine::Behaviour {
  public:
    std::shared_ptr<const engine::AudioClip> button_sound;

    const engine::CallTable& Calls() const override;

    void play_button_click_sound();
    // Any other clip once, over whatever this source already plays; no clip plays nothing.
    void play_sound(std::shared_ptr<const engine::AudioClip> clip);
};
