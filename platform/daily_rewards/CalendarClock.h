#pragma once

#include <chrono>
#include <memory>

#include "engine/time/Clock.h"
#include "platform/daily_rewards/CalendarTime.h"

namespace platform::daily_rewards {

// Seconds since it was made, by the system's calendar clock: unlike the steady clock it counts the time
// a machine sleeps, and it follows a clock set by hand.
class WallClock : public engine::Clock {
  public:
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::system_clock::now() - start_).count();
    }

  private:
    std::chrono::system_clock::time_point start_ = std::chrono::system_clock::now();
};

// The wall clock of the daily calendar: calendar time at the moment the run began, moved on by the clock
// it reads. In a window that is the system's time (a WallClock), since the frames run there fall behind
// real time after a stall or a sleep; in a headless run or a test it is the runtime's real-time clock,
// which moves with the frames that are stepped, so a count-down is as repeatable as everything else. The
// driver and tests move it on (or back) with Shift. One per runtime (platform::ConnectPlatformServices).
class CalendarClock {
  public:
    // `reading` is the clock the calendar reads (not owned; null: the system's); `start` is the calendar
    // time when `reading` read zero; `frames` counts the lengths of the frames run, bit for bit the same
    // in a run and its replay (null: `reading`).
    CalendarClock(std::shared_ptr<const engine::Clock> reading, UnixSeconds start,
                  std::shared_ptr<const engine::Clock> frames = nullptr);

    // The clock of the running game; null when none was made (a scene built without the platform).
    static CalendarClock* Find();
    // The system's calendar time now.
    static UnixSeconds SystemNow();

    UnixSeconds Now() const;
    // Moves the clock on by `seconds` (back when negative), as if that much time had passed.
    void Shift(UnixSeconds seconds) { shift_ = AddSeconds(shift_, seconds); }
    // Every Shift so far, added up.
    UnixSeconds Shifted() const { return shift_; }
    // From now on reads `at` moved on by the frames run: a recorded run's calendar then reads what its
    // replay, started at the same time, reads.
    void FollowFrames(UnixSeconds at);

  private:
    std::shared_ptr<const engine::Clock> reading_;
    std::shared_ptr<const engine::Clock> frames_;
    UnixSeconds start_;
    double readingAtStart_ = 0;
    UnixSeconds shift_ = 0;
};

}  // namespace platform::daily_rewards
