#pragma once

#include <memory>

namespace engine {
class Runtime;
}

namespace platform {

// Makes the ads and analytics stand-ins and the daily calendar's clock as services of a runtime: they
// read its real-time clock, the ads SDK delivers its events between the runtime's frames, and all end
// with the runtime, so one run (or one test) never sees another's ads, events or clock shifts. Analytics
// writes to the runtime's data folder when it has one. The calendar of a runtime with a window reads the
// system's time. Call once right after making the runtime.
void ConnectPlatformServices(engine::Runtime& runtime);

}  // namespace platform
