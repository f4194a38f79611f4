/*
 * Plays clips as one-shots through the audio source looked up at each call; the button click takes
 * the same path as other clips, so a missing source or clip means silence.
 */
#include "game/props/play_fx.h"

#include <utility>

const engine::CallTable& play_fx::Calls() const {
    static const engine::CallTable table{{"play_button_click_sound", &play_fx::play_button_click_sound}};
    return table;
}

void play_fx::play_button_click_sound() {
    // One-shots overlap, so two buttons in one frame click twice.
    play_sound(button_sound);
}

void play_fx::play_sound(std::shared_ptr<const engine::AudioClip> clip) {
    if (auto* source = GetComponent<engine::AudioSource>(); source != nullptr && clip)
        source->PlayOneShot(std::move(clip));
}
