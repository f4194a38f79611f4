#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

class GameManager;

// Markers with no behaviour of their own: the scene finds the objects they sit on by them.
class bridge : public engine::Behaviour {
  public:
    engine::Ref<GameManager> manager;
};

class rotationScript : public engine::Behaviour {};
