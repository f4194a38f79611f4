#pragma once

#include <functional>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"
#include "scenes/replays/ReplayBasics.h"

namespace scenes::ghosts {

// Keeps where the player's vehicle goes, one pose every `secondsPerPose` of game time counted in fixed
// steps, from the step it is first released until it parks or Stop, and times that drive. Fixed steps
// make the track and the time the same on every machine and at every frame rate.
class PoseSampler : public engine::Behaviour {
  public:
    // The player's vehicle once the level's driving has started, else null.
    std::function<engine::GameObject*()> releasedVehicle;
    // Whether it has reached the end point.
    std::function<bool()> parked;

    void FixedUpdate() override;

    void Stop() { stopped_ = true; }
    bool Released() const { return steps_ >= 0; }
    const replays::PoseTrack& Track() const { return track_; }
    // Game time from the release to the parking (or Stop), in whole hundredths.
    int Hundredths() const;

  private:
    replays::PoseTrack track_;
    engine::Ref<engine::GameObject> vehicle_;
    int steps_ = -1;  // fixed steps since the release; -1 before it
    bool stopped_ = false;
};

}  // namespace scenes::ghosts
