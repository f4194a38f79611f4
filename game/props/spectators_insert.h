#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/resources/Resources.h"

// Places a crowd beside the track: a copy of the template under this object, at its origin.
class spectators_insert : public engine::Behaviour {
  public:
    engine::Prefab spectators_prefb;

    void Start() override;
};
