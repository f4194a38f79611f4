#pragma once

#include <string>

#include "engine/objects/Behaviour.h"

// Sends `_name` each time its object is shown.
class gaScript : public engine::Behaviour {
  public:
    std::string _name;

    void OnEnable() override;
    void Start() override;
};

// Sends "Drive Card Open" each time its object is shown.
class Sendanalytics : public engine::Behaviour {
  public:
    void OnEnable() override;
};
