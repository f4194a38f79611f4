#pragma once

#include <functional>
#include <optional>

#include "engine/objects/Behaviour.h"
#include "scenes/ghosts/GhostLook.h"
#include "scenes/replays/ReplayBasics.h"

namespace scenes::ghosts {

// Moves its object along the best run's track in game time from the moment the player's vehicle is
// released; hidden before that, it holds at the last pose a moment, then fades out and hides.
class GhostDriver : public engine::Behaviour {
  public:
    replays::PoseTrack track;
    GhostLook look;
    // Whether the level's driving has started.
    std::function<bool()> released;
    float holdSeconds = 1.5f;
    float fadeSeconds = 1.0f;

    void Awake() override;
    void Update() override;

    // Seconds since the release, while the ghost drives or fades; nothing before the release.
    std::optional<double> Elapsed() const { return elapsed_; }

  private:
    void Fade(double pastEnd);

    std::optional<double> elapsed_;
};

}  // namespace scenes::ghosts
