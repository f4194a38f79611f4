#pragma once

#include <memory>

#include "app/window/SimulationPacer.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/time/Clock.h"

namespace window {

// RunWindowed's loop, one frame at a time: the desktop calls Frame until it says stop, a browser calls
// it once for each picture it shows.
class WindowLoop {
  public:
    WindowLoop(const WindowRun& run, const WindowOptions& options, std::unique_ptr<FrontEnd> front);

    // Events into the game, as many simulation frames as the real time since the last drawing owes,
    // the drawing and the swap; a screenshot run writes its PNG on its last frame instead. False once
    // the run is over, with status() its exit status.
    bool Frame();
    int status() const { return status_; }

  private:
    WindowRun run_;
    WindowOptions options_;
    std::unique_ptr<FrontEnd> front_;
    SimulationPacer pacer_;
    engine::SystemClock realTime_;
    double last_ = 0;
    int frame_ = 0;
    int status_ = 0;
};

// Runs the game in a window until it is closed or the game quits. Returns the exit status: 0, or 1 with
// a message on stderr when no window, GL context or screenshot could be had; `finish` has the last word.
// In a browser the page's frames drive the loop and this never returns.
int RunWindowed(const WindowRun& run, const WindowOptions& options, WindowFinish finish = {});

}  // namespace window
