/*
 * Splits frame time, and fragment counts where available, among the passes. Start sets a mark,
 * each Charge adds the time since that mark to its pass and moves it on, and EndFrame turns the
 * sums into per-frame averages once the window is long enough. The getters read only those
 * finished averages, so they hold steady between windows.
 */
#include "app/window/FrameProfiler.h"

#include <chrono>
#include <utility>

#include "app/window/GlApi.h"

namespace window {
namespace {

constexpr double kWindowSeconds = 0.5;

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The names must stay in the order of FramePass, whose value is the index.
const char* FramePassName(FramePass pass) {
    static const char* const names[kFramePassCount] = {"logic", "culling",     "shadows",   "opaque",
                                                       "sky",   "transparent", "interface", "present"};
    return names[static_cast<int>(pass)];
}

FrameProfiler::FrameProfiler()
    : FrameProfiler(
          SteadySeconds, [] { glFinish(); }, MakeGlFragmentCounter()) {}

FrameProfiler::FrameProfiler(Clock clock, WaitForGpu wait, std::unique_ptr<FragmentCounter> fragments)
    : clock_(std::move(clock)), wait_(std::move(wait)), counter_(std::move(fragments)) {
    shownFragments_.fill(-1);
}

void FrameProfiler::SetEnabled(bool enabled) {
    // Repeating the current state must not wipe the running window.
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (!enabled_ && counter_)
        counter_->Stop();
    // Figures from before the overlay was off would mix two different runs.
    sums_ = {};
    shown_ = {};
    fragmentSums_ = {};
    fragmentsCounted_ = true;
    shownFragments_.fill(-1);
    shownFps_ = 0;
    framesInWindow_ = 0;
    windowStart_ = clock_();
    // Turned on in the middle of a frame (F3 is read while events are polled), the first pass is
    // charged from here, not from the last frame it was on.
    mark_ = windowStart_;
}

void FrameProfiler::Start() {
    if (!enabled_)
        return;
    wait_();
    mark_ = clock_();
    if (counter_)
        counter_->Restart();
}

void FrameProfiler::Charge(FramePass pass) {
    if (!enabled_)
        return;
    wait_();
    double now = clock_();
    // Added, not assigned: a pass may be charged several times in a frame.
    sums_[static_cast<size_t>(pass)] += now - mark_;
    mark_ = now;
    const double fragments = counter_ ? counter_->Restart() : -1;
    if (fragments >= 0) {
        fragmentSums_[static_cast<size_t>(pass)] += fragments;
    } else {
        // One uncounted charge makes the whole window's fragment figures -1, rather than averages
        // that are too low.
        fragmentsCounted_ = false;
    }
}

void FrameProfiler::EndFrame() {
    if (!enabled_)
        return;
    ++framesInWindow_;
    double elapsed = clock_() - windowStart_;
    if (elapsed < kWindowSeconds)
        return;
    for (size_t i = 0; i < sums_.size(); ++i) {
        // Seconds to milliseconds per frame: 0.12 s over 30 frames shows as 4 ms.
        shown_[i] = sums_[i] / framesInWindow_ * 1000.0;
        shownFragments_[i] = fragmentsCounted_ ? fragmentSums_[i] / framesInWindow_ : -1;
    }
    shownFps_ = framesInWindow_ / elapsed;
    sums_ = {};
    fragmentSums_ = {};
    fragmentsCounted_ = true;
    framesInWindow_ = 0;
    // Moves to the clock reading taken above, so no time falls between two windows.
    windowStart_ += elapsed;
}

}  // namespace window
