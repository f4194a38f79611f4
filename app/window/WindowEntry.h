#pragma once

#include <string>

#include "app/window/WindowOptions.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Clock.h"

namespace scenes::replays {
class ReplayPlayer;
}

// What the executable asks of the window front end, as plain functions, so that a desktop build can
// open the front end (and SDL, the GL driver and their fifty libraries) only when a window is wanted:
// a headless run never loads them.
namespace window {

struct WatchedReplay {
    int status = 0;        // the window's exit status
    bool verdict = false;  // the playback reached the recording's end and said whether it matched
    bool matched = false;
};

struct Entry {
    // True when SDL_VIDEODRIVER is set, or a desktop session is there to show a window.
    bool (*displayRequested)();
    // A window with a GL 3.3 context can be had (the probe opens one).
    bool (*canOpenWindow)();
    // The game's runtime in a window until it is closed; its exit status.
    int (*runWindowed)(engine::Runtime& runtime, engine::ManualClock& clock, const WindowOptions& options);
    // A recorded run played back in a window, the keys steering the playback.
    WatchedReplay (*watchReplay)(engine::Runtime& runtime, engine::ManualClock& clock,
                                 scenes::replays::ReplayPlayer& player, const WindowOptions& options);
};

}  // namespace window

// The name the executable looks the table up by once the front end's library is open.
extern "C" const window::Entry* skyramp_window_entry();
