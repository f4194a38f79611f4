#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/resources/Resources.h"

// Places a copy of the end point under its own object when it first runs.
class insert_finishpoint : public engine::Behaviour {
  public:
    engine::Prefab finish_point;

    void Start() override;
};
