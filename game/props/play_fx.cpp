#include "game/props/play_fx.h"

const engine::CallTable& play_fx::Calls() const {
    static const engine::CallTable table{{"play_button_click_sound", &play_fx::play_button_click_sound}};
    return table;
}

void play_fx::play_button_click_sound() {
    // One-shots overlap, so two buttons in one frame click twice.
    if (auto* source = GetComponent<engine::AudioSource>(); source != nullptr && button_sound)
        source->PlayOneShot(button_sound);
}
