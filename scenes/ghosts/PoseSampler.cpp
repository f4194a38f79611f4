/*
 * Waits for the vehicle's release, then counts fixed steps and takes a pose at regular intervals
 * until the drive ends; the count also gives the time.
 */
#include "scenes/ghosts/PoseSampler.h"

#include <algorithm>
#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/time/Time.h"
#include "scenes/ghosts/BestRunFile.h"

namespace scenes::ghosts {

void PoseSampler::FixedUpdate() {
    if (stopped_)
        return;
    if (!Released()) {
        engine::GameObject* vehicle = releasedVehicle ? releasedVehicle() : nullptr;
        if (vehicle == nullptr)
            return;
        vehicle_ = vehicle;
        steps_ = 0;
    }
    const engine::GameObject* vehicle = vehicle_.Get();
    // Tested before the count goes up, so the step that finds the vehicle parked adds neither pose
    // nor time.
    if (vehicle == nullptr || track_.poses.size() >= kBestRunMaxPoses || (parked && parked())) {
        stopped_ = true;
        return;
    }
    // An interval of 0.1 s with steps of 0.02 s gives a pose every 5 steps; the floor of 1 keeps
    // the modulo below from dividing by zero.
    const auto stepsPerPose =
        std::max(1L, std::lround(track_.secondsPerPose / engine::Time::FixedDeltaTime()));
    if (steps_ % stepsPerPose == 0)
        track_.poses.push_back({vehicle->transform().Position(), vehicle->transform().Rotation()});
    ++steps_;
}

int PoseSampler::Hundredths() const {
    return Released() ? static_cast<int>(std::lround(steps_ * engine::Time::FixedDeltaTime() * 100.0)) : 0;
}

}  // namespace scenes::ghosts
