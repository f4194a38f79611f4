#pragma once

namespace window {

// The window runs the game in frames of one fixed length whatever the display's rate, so a run is the
// same at 30, 60 or 144 frames a second, and the same as a headless run at that pace: a recorded run
// replays exactly.
inline constexpr double kSimulationFrameSeconds = 1.0 / 60.0;

// Turns the real time between drawn frames into whole simulation frames of `frameSeconds` (a replay
// steps at the length it was recorded at); the rest carries over.
class SimulationPacer {
  public:
    explicit SimulationPacer(double frameSeconds = kSimulationFrameSeconds) : frameSeconds_(frameSeconds) {}

    // How many simulation frames to run now, after `realSeconds` since the last call. After a stall
    // (a debugger, a slow load) at most kLongestCatchUp is caught up: the game slows instead of jumping.
    int FramesDue(double realSeconds);

    // A replay may run faster or slower than real time, or stand still; the game's own pause is not this.
    void SetSpeed(double speed) { speed_ = speed > 0 ? speed : 1.0; }
    double speed() const { return speed_; }
    void SetPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    static constexpr double kLongestCatchUp = 0.1;

  private:
    double frameSeconds_;
    double owed_ = 0;
    double speed_ = 1;
    bool paused_ = false;
};

}  // namespace window
