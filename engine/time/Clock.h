#pragma once

#include <chrono>
#include <memory>

namespace engine {

// Source of real time in seconds. The game uses the system clock; tests use a manual clock so that
// real-time waits are as exact as game-time waits.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual double Now() const = 0;
};

class SystemClock : public Clock {
  public:
    SystemClock() : start_(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

  private:
    std::chrono::steady_clock::time_point start_;
};

class ManualClock : public Clock {
  public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }
    void Set(double seconds) { now_ = seconds; }

  private:
    double now_ = 0.0;
};

// The given clock, or a system clock when there is none (SDKs that may be used before a runtime exists).
inline std::shared_ptr<const Clock> OrSystemClock(std::shared_ptr<const Clock> clock) {
    if (clock != nullptr)
        return clock;
    return std::make_shared<SystemClock>();
}

}  // namespace engine
