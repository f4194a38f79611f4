#pragma once

#include <string>

namespace driver {

class AutomationDriver;

// Hands the player's vehicle of the level being played to the autopilot (on) or back to the player
// (off). The path is the course of the level's ramp. False, with the reason, when there is no vehicle
// being driven or no course.
bool SetAutopilot(bool on, std::string& reason);

// The commands that need the game's scenes: `autopilot on|off`.
void RegisterGameCommands(AutomationDriver& automation);

}  // namespace driver
