#pragma once

#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// The vehicle's sound objects, silenced on every stop screen and brought back on resume.
class vehicle_audio_off : public engine::Behaviour {
  public:
    static constexpr size_t SlotCount = 25;

    void Start() override;

    // Takes the first empty slot; ignored when all are taken.
    void get_all_audiosources(engine::GameObject* soundObject);
    void off_all_audio_sources();
    void on_all_audio_sources();

  private:
    void ShowAll(bool shown);

    std::vector<engine::Ref<engine::GameObject>> objs =
        std::vector<engine::Ref<engine::GameObject>>(SlotCount);
};

// On one of a vehicle's sound objects: when it first runs, it joins the list of the scene's
// vehicle_audio_off (on the object tagged "vehicle_audio_off"), so the stop screens silence it.
class VehicleSoundEntry : public engine::Behaviour {
  public:
    void Start() override;
};
