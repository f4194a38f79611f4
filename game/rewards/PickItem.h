#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

class GameManager;

// The vehicle's magnet picker: a "Magnet" pick-up it meets switches on the box collider of the object
// tagged "CoinDetector" for a while. Each pick-up's switch-off runs on its own schedule, so the first
// one to end switches the detector off even if a later magnet was picked up meanwhile.
class PickItem : public engine::Behaviour {
  public:
    static constexpr double MagnetSeconds = 10.0;

    engine::Ref<GameManager> gm;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
