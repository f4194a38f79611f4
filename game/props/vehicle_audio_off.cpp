/*
 * Holds a fixed number of slots for sound objects and switches all the filled ones on or off
 * together. Each VehicleSoundEntry finds the holder by tag in its own Start and hands over its
 * object.
 */
#include "game/props/vehicle_audio_off.h"

#include "engine/objects/GameObject.h"

void vehicle_audio_off::Start() {
    // Empties every slot, so objects have to register after this has run.
    objs.assign(SlotCount, {});
}

void vehicle_audio_off::get_all_audiosources(engine::GameObject* soundObject) {
    for (auto& slot : objs) {
        if (!slot) {
            slot = soundObject;
            return;
        }
    }
}

void vehicle_audio_off::off_all_audio_sources() {
    ShowAll(false);
}

void vehicle_audio_off::on_all_audio_sources() {
    ShowAll(true);
}

void vehicle_audio_off::ShowAll(bool shown) {
    for (const auto& slot : objs) {
        if (slot)
            slot->SetActive(shown);
    }
}

void VehicleSoundEntry::Start() {
    engine::GameObject* holder = engine::GameObject::FindWithTag("vehicle_audio_off");
    if (auto* sounds = holder != nullptr ? holder->GetComponent<vehicle_audio_off>() : nullptr)
        sounds->get_all_audiosources(gameObject());
}
