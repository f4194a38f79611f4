/*
 * Replays a recorded track on its own object: Update waits for the release, then runs a clock on
 * frame time, takes the pose at that time and hands the time past the track's end to Fade.
 */
#include "scenes/ghosts/GhostDriver.h"

#include <algorithm>

#include "engine/objects/GameObject.h"
#include "engine/time/Time.h"

namespace scenes::ghosts {

void GhostDriver::Awake() {
    if (look.model)
        look.model->SetActive(false);
}

void GhostDriver::Update() {
    // An empty elapsed_ means "not started"; once it is set, released is not asked again.
    if (!elapsed_) {
        if (!released || !released())
            return;
        elapsed_ = 0.0;
        if (look.model)
            look.model->SetActive(true);
    } else {
        *elapsed_ += engine::Time::DeltaTime();
    }
    const replays::Pose pose = track.At(*elapsed_);
    transform().SetPosition(pose.position);
    transform().SetRotation(pose.rotation);
    Fade(*elapsed_ - track.Duration());
}

void GhostDriver::Fade(double pastEnd) {
    const double fading = pastEnd - holdSeconds;
    if (fading <= 0 || !look.model)
        return;
    // With the default times, 2 seconds past the end gives 1 - 0.5 / 1 = 0.5, half of
    // kGhostOpacity. A zero fadeSeconds hides the model at once instead of dividing by zero.
    const double left = fadeSeconds > 0 ? 1.0 - fading / fadeSeconds : 0.0;
    if (left <= 0) {
        look.model->SetActive(false);
        return;
    }
    look.SetOpacity(static_cast<float>(std::clamp(left, 0.0, 1.0)) * kGhostOpacity);
}

}  // namespace scenes::ghosts
