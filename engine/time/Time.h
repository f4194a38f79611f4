#pragma once

namespace engine {

class Clock;

// Frame time of the current runtime. Game time is scaled by the time scale; real time comes from the
// runtime's clock (the system clock in the game, a manual clock in tests).
class Time {
  public:
    static double DeltaTime();
    static double UnscaledDeltaTime();
    static double GameTime();
    static double UnscaledTime();
    static double TimeSinceLevelLoad();
    static double RealtimeSinceStartup();
    static double FixedDeltaTime();
    static double TimeScale();
    // Negative or non-finite scales are ignored.
    static void SetTimeScale(double scale);
    static long long FrameCount();
};

// The state behind Time, owned by the runtime.
struct TimeState {
    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double gameTime = 0.0;
    double unscaledTime = 0.0;
    double levelLoadTime = 0.0;
    double fixedDeltaTime = 0.02;
    double timeScale = 1.0;
    double fixedAccumulator = 0.0;
    double realStart = 0.0;
    // Real time spent with the application paused, which the game's real-time clock leaves out, and
    // the clock's reading when the current pause began (negative: not paused).
    double pausedSeconds = 0.0;
    double pausedSince = -1.0;
    long long frameCount = 0;
    // During a fixed step, DeltaTime reads the fixed step.
    bool inFixedStep = false;
    const Clock* clock = nullptr;
};

}  // namespace engine
