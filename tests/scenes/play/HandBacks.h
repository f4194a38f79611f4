#pragma once

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "engine/runtime/HeadlessRuntime.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/play/CourseAutopilot.h"

// A player who takes the wheel now and then: at each moment the autopilot lets go, the wheel is held a
// little the wrong way for a moment, and the autopilot is engaged again from wherever the car is then.
class HandBacks {
  public:
    using Engage = std::function<scenes::play::PlayResult()>;

    // `count` moments between `from` and `to` seconds of the headless clock, one at random in each of
    // `count` equal spans, so each hand-back has time to settle before the next. At each, the wheel is
    // held a tenth of the way to one side or the other for 0.3 s.
    HandBacks(unsigned seed, int count, double from, double to, Engage engage) : engage_(std::move(engage)) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> within(0, 0.7);
        const double span = (to - from) / count;
        for (int i = 0; i < count; ++i) {
            const float side = random() % 2 == 0 ? 1.0f : -1.0f;
            moments_.push_back({from + span * (i + within(random)), kWrongSeconds, side * kWrongSteer});
        }
    }

    // Before every frame; false when the autopilot could not be engaged again.
    bool Turn(engine::HeadlessRuntime& headless) {
        const double now = headless.clock().Now();
        engine::InputState& input = headless.runtime().input();
        if (holding_ && now >= moments_[next_].at + moments_[next_].seconds) {
            input.SetAxis(platform::vehicle::kSteerAxis, 0);
            input.SetAxis(platform::vehicle::kThrottleAxis, 0);
            holding_ = false;
            ++next_;
            return engage_().ok();
        }
        if (!holding_ && next_ < moments_.size() && now >= moments_[next_].at) {
            if (!scenes::play::ReleaseAutopilot().ok())
                return false;
            input.SetAxis(platform::vehicle::kSteerAxis, moments_[next_].steer);
            input.SetAxis(platform::vehicle::kThrottleAxis, 0.5f);
            holding_ = true;
        }
        return true;
    }
    size_t Done() const { return next_; }

  private:
    static constexpr float kWrongSteer = 0.1f;
    static constexpr double kWrongSeconds = 0.3;
    struct Moment {
        double at, seconds;
        float steer;
    };
    std::vector<Moment> moments_;
    Engage engage_;
    size_t next_ = 0;
    bool holding_ = false;
};

// How long the autopilot takes along a path at its points' speeds.
inline double DrivingSeconds(const std::vector<platform::vehicle::PathPoint>& path) {
    double seconds = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i)
        seconds +=
            (path[i + 1].position - path[i].position).length() / std::max(path[i].speedKmh / 3.6f, 1.0f);
    return seconds;
}
