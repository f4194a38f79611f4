#pragma once

#include <cstddef>

#include "scenes/players/Invariants.h"

namespace engine {
class Runtime;
}

// Reads what the invariant checker looks at from the live gameplay scene, after each frame.
namespace scenes::players {

class FrameSample {
  public:
    // seconds: of the run so far.
    FrameView Read(engine::Runtime& runtime, double seconds);

  private:
    void CountPayments(FrameView& view);

    // The payments the game has shown: each total the checkpoints' pop-up leaves, each coin taken off the
    // course, the prize written in the completion dialog and the parking pay once the driving ended.
    int lastPointsTotal_ = 0;
    int checkpointPayments_ = 0;
    bool coinsCounted_ = false;
    size_t coinsAtStart_ = 0;
    int prize_ = 0;
    int parking_ = 0;
};

}  // namespace scenes::players
