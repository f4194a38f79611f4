#pragma once

#include <array>
#include <functional>
#include <memory>

#include "app/window/FragmentCounter.h"

namespace window {

// The parts of a frame the developer overlay (F3) splits it into.
enum class FramePass : int { Logic, Culling, Shadows, Opaque, Sky, Transparent, Interface, Present };
inline constexpr int kFramePassCount = static_cast<int>(FramePass::Present) + 1;
const char* FramePassName(FramePass pass);

// Where a frame's time goes, averaged over half-second windows so the figures can be read.
// While enabled, each pass waits for the GPU to finish (glFinish) before it is charged, so a pass is
// charged for its own drawing and not the one before it; that wait costs a little, so the profiler is
// off unless the overlay shows. Where the driver counts them, each pass's fragment-shader runs are
// counted too. Main thread only.
class FrameProfiler {
  public:
    using Clock = std::function<double()>;
    using WaitForGpu = std::function<void()>;
    // The default clock is the steady clock in seconds, the default wait glFinish, and fragments are
    // counted with GL queries.
    FrameProfiler();
    // Without a counter no fragments are counted.
    FrameProfiler(Clock clock, WaitForGpu wait, std::unique_ptr<FragmentCounter> fragments = nullptr);

    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }

    // Starts timing a run of passes (after the GPU finished what came before).
    void Start();
    // Charges the time since Start or the last Charge to `pass`.
    void Charge(FramePass pass);
    // Ends a frame; every half second the averages of the frames since then become what Milliseconds
    // and FramesPerSecond report.
    void EndFrame();

    double Milliseconds(FramePass pass) const { return shown_[static_cast<size_t>(pass)]; }
    // Fragment-shader runs of the pass per frame, averaged as the times are; negative when not counted.
    double Fragments(FramePass pass) const { return shownFragments_[static_cast<size_t>(pass)]; }
    double FramesPerSecond() const { return shownFps_; }

  private:
    Clock clock_;
    WaitForGpu wait_;
    std::unique_ptr<FragmentCounter> counter_;
    bool enabled_ = false;
    double mark_ = 0;
    double windowStart_ = 0;
    int framesInWindow_ = 0;
    bool fragmentsCounted_ = true;  // every pass of the window's frames was counted
    std::array<double, kFramePassCount> sums_{}, shown_{}, fragmentSums_{}, shownFragments_{};
    double shownFps_ = 0;
};

}  // namespace window
