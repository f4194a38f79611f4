#pragma once

#include <memory>

namespace engine {
class Runtime;
}

namespace platform {

// Connects the process-wide SDK stand-ins to a runtime: they read its real-time clock, and the ads SDK
// delivers its events between the runtime's frames. Both SDKs start fresh, so one run (or one test)
// never sees another's ads or events. Analytics writes to the runtime's data folder when it has one.
// Call once right after making the runtime.
void ConnectPlatformServices(engine::Runtime& runtime);

}  // namespace platform
