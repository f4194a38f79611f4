#pragma once

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

class play_fx;

// One link of a chain shown one after another (dialogue boxes, the numbers of a count-down): after its
// time it shows the next link and hides itself. A count-down link also plays the count sound, or the
// start sound when the next link is "time_manger".
class DialogueChangeScript : public engine::Behaviour {
  public:
    bool is_sound_depended = false;
    std::shared_ptr<const engine::AudioClip> count_sound;
    std::shared_ptr<const engine::AudioClip> race_start;
    engine::Ref<engine::GameObject> NextObject;
    float time = 5;  // game seconds before the change
    engine::Ref<play_fx> audio_play_go;
    bool autoSync = false;  // a quarter of the vehicle's start time, so four links fill it

    void OnEnable() override;
    void Start() override;
    const engine::CallTable& Calls() const override;

    void ChangeObject();
};
