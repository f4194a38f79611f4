/*
 * Mutes the object's audio source at start, if it has one.
 */
#include "game/rider/wheel_chair_skid_off.h"

#include "engine/audio/Audio.h"

void wheel_chair_skid_off::Start() {
    if (auto* source = GetComponent<engine::AudioSource>())
        source->mute = true;
}
