#pragma once

namespace driver {

class AutomationDriver;

// `adsettings` reads how the ads stand-in's network answers; `adsettings [fill F] [load SECONDS]
// [network on|off]` changes it for the loads that follow, so a script can play with every ad failing,
// with ads slow to load, or with no network.
void RegisterAdCommands(AutomationDriver& automation);

}  // namespace driver
