#pragma once

namespace driver {

class AutomationDriver;

// The commands that need the game's scenes: `autopilot on|off` hands the player's vehicle of the level
// being played to the autopilot, along the course of the level's ramp, or back to the player.
void RegisterGameCommands(AutomationDriver& automation);

}  // namespace driver
