#include "app/window/SimulationPacer.h"

#include <algorithm>
#include <cmath>

namespace window {

int SimulationPacer::FramesDue(double realSeconds) {
    if (paused_ || !std::isfinite(realSeconds))
        return 0;
    owed_ += std::clamp(realSeconds, 0.0, kLongestCatchUp) * speed_;
    // A hair under a whole frame counts as one, so a display at exactly the simulation's rate never
    // skips a frame to rounding.
    const int due = static_cast<int>(std::floor(owed_ / frameSeconds_ + 1e-6));
    owed_ = std::max(0.0, owed_ - due * frameSeconds_);
    return due;
}

}  // namespace window
