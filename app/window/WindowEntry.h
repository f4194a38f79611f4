#pragma once

#include <functional>

#include "app/window/WindowOptions.h"
#include "app/window/WindowRun.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Clock.h"

namespace scenes::replays {
class ReplayPlayer;
}

// What the executable asks of the window front end, as plain functions, so that a desktop build can
// open the front end (and SDL, the GL driver and their fifty libraries) only when a window is wanted:
// a headless run never loads them.
namespace window {

struct ReplayVerdict {
    int status = 0;      // the window's exit status
    bool given = false;  // the playback reached the recording's end and said whether it matched
    bool matched = false;
};

// A watched replay's finish: as WindowFinish, with the verdict.
using ReplayFinish = std::function<int(const ReplayVerdict& verdict)>;

struct Entry {
    // True when SDL_VIDEODRIVER is set, or a desktop session is there to show a window.
    bool (*displayRequested)();
    // A window with a GL 3.3 context can be had (the probe opens one).
    bool (*canOpenWindow)();
    // The run in a window until it is closed, `finish` having the last word (RunWindowed).
    int (*runWindowed)(const WindowRun& run, const WindowOptions& options, WindowFinish finish);
    // A recorded run played back in a window, the keys steering the playback. The runtime, clock and
    // player must outlive the loop, which `finish` is given the verdict after.
    int (*watchReplay)(engine::Runtime& runtime, engine::ManualClock& clock,
                       scenes::replays::ReplayPlayer& player, const WindowOptions& options,
                       ReplayFinish finish);
};

}  // namespace window

// The name the executable looks the table up by once the front end's library is open.
extern "C" const window::Entry* skyramp_window_entry();
