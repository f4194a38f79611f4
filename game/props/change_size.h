#pragma once

#include "engine/math/Math.h"
#include "engine/objects/Behaviour.h"

// Switches its object between two local scales: one for the on-foot view, one for the car's.
class change_size : public engine::Behaviour {
  public:
    engine::Vector3 size_tps;
    engine::Vector3 size_car;

    const engine::CallTable& Calls() const override;
    void Start() override;

    void change_size_to_car();
    void change_size_to_tps();
};
