#pragma once

#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// Once, when it first runs, moves each object of `b` to the world position of the same entry of `a`.
class position_asigner : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> a;  // sources
    std::vector<engine::Ref<engine::GameObject>> b;  // targets, at least as many as sources

    void Start() override;
};
