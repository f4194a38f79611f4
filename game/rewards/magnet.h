#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/sequences/CallTable.h"

// A magnet pick-up the vehicle drives through: it shows the coin detectors for a while and the magnet
// indicator for longer, then hides itself. What it started goes on after it has hidden. A magnet that
// merely shows on the road draws nothing in: the detectors stay as they are until one is reached.
class magnet : public engine::Behaviour {
  public:
    static constexpr double DetectorSeconds = 5.0;
    static constexpr double IndicatorSeconds = 10.0;

    engine::Ref<engine::GameObject>
        coinDetectorObj;  // set by the scene; the detectors come from the controller

    void OnTriggerEnter(engine::Collider& other) override;
    const engine::CallTable& Calls() const override;

    void OffParticle();
};
