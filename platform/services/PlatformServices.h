#pragma once

#include <memory>

#include "platform/ads_sdk/AdSettings.h"

namespace engine {
class Runtime;
}

namespace platform {

// Makes the ads and analytics stand-ins and the daily calendar's clock as services of a runtime: they
// read its real-time clock, the ads SDK delivers its events between the runtime's frames, and all end
// with the runtime, so one run (or one test) never sees another's ads, events or clock shifts. Analytics
// will write to the runtime's data folder when it has one, once the game initialises it. The calendar of a
// runtime with a window reads the system's time. `ads` is how the ads stand-in's network answers
// (ConfigureAds). Call once right after making the runtime.
void ConnectPlatformServices(engine::Runtime& runtime, const ads::AdSettings& ads = {});

// New settings for the running game's ads stand-in, for later loads. A device without a network also
// reports so to the game's own query, as a phone would.
void ConfigureAds(const ads::AdSettings& settings);

}  // namespace platform
