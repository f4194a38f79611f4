#pragma once

#include <functional>

#include "app/window/SimulationPacer.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Clock.h"

namespace window {

class ReplayControls;

// What the window loop runs: the runtime, the clock it reads real time from (advanced one simulation
// frame at a time, so real-time waits are as repeatable as game time), and, when a recorded run plays
// back, its controls (the keys then steer the playback, not the game) and the frame length it was
// recorded at.
struct WindowRun {
    engine::Runtime* runtime = nullptr;
    engine::ManualClock* clock = nullptr;
    ReplayControls* replay = nullptr;
    double frameSeconds = kSimulationFrameSeconds;
};

// After the last frame: takes the run's exit status and gives the program's (a recording written, say).
// It must keep alive whatever the run's pointers point into, since in a browser the frames run after
// RunWindowed has left its caller.
using WindowFinish = std::function<int(int status)>;

}  // namespace window
