#pragma once

#include <string>
#include <string_view>

#include "engine/objects/Behaviour.h"

namespace analytics_hooks {

// The main menu sends this when it first runs.
inline constexpr std::string_view MainMenuEvent = "Main Menu";

// Every event of the game goes out with status Start; the outcome is in the text.
void SendProgression(std::string_view text);

}  // namespace analytics_hooks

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
