#include "app/window/FrameProfiler.h"

#include <GL/glcorearb.h>

#include <chrono>
#include <utility>

namespace window {
namespace {

constexpr double kWindowSeconds = 0.5;

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

const char* FramePassName(FramePass pass) {
    static const char* const names[kFramePassCount] = {"logic", "culling",     "shadows",   "opaque",
                                                       "sky",   "transparent", "interface", "present"};
    return names[static_cast<int>(pass)];
}

FrameProfiler::FrameProfiler() : FrameProfiler(SteadySeconds, [] { glFinish(); }) {}

FrameProfiler::FrameProfiler(Clock clock, WaitForGpu wait)
    : clock_(std::move(clock)), wait_(std::move(wait)) {}

void FrameProfiler::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    // Figures from before the overlay was off would mix two different runs.
    sums_ = {};
    shown_ = {};
    shownFps_ = 0;
    framesInWindow_ = 0;
    windowStart_ = clock_();
}

void FrameProfiler::Start() {
    if (!enabled_)
        return;
    wait_();
    mark_ = clock_();
}

void FrameProfiler::Charge(FramePass pass) {
    if (!enabled_)
        return;
    wait_();
    double now = clock_();
    sums_[static_cast<size_t>(pass)] += now - mark_;
    mark_ = now;
}

void FrameProfiler::EndFrame() {
    if (!enabled_)
        return;
    ++framesInWindow_;
    double elapsed = clock_() - windowStart_;
    if (elapsed < kWindowSeconds)
        return;
    for (size_t i = 0; i < sums_.size(); ++i)
        shown_[i] = sums_[i] / framesInWindow_ * 1000.0;
    shownFps_ = framesInWindow_ / elapsed;
    sums_ = {};
    framesInWindow_ = 0;
    windowStart_ += elapsed;
}

}  // namespace window
