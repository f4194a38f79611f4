#pragma once

#include <memory>

#include "engine/time/Clock.h"
#include "platform/daily_rewards/CalendarTime.h"

namespace platform::daily_rewards {

// The wall clock of the daily calendar: calendar time at the moment the run began, moved on by the
// runtime's real-time clock. In the game that is the system's time; in a headless run or a test it moves
// with the frames that are stepped, so a count-down is as repeatable as everything else, and the driver
// and tests move it on (or back) with Shift. One per runtime (platform::ConnectPlatformServices).
class CalendarClock {
  public:
    // `elapsed` is the runtime's real-time clock (not owned; null: the system's); `start` is the calendar
    // time when `elapsed` read zero.
    CalendarClock(std::shared_ptr<const engine::Clock> elapsed, UnixSeconds start);

    // The clock of the running game; null when none was made (a scene built without the platform).
    static CalendarClock* Find();
    // The system's calendar time now.
    static UnixSeconds SystemNow();

    UnixSeconds Now() const;
    // Moves the clock on by `seconds` (back when negative), as if that much time had passed.
    void Shift(UnixSeconds seconds) { shift_ = AddSeconds(shift_, seconds); }
    // Every Shift so far, added up.
    UnixSeconds Shifted() const { return shift_; }

  private:
    std::shared_ptr<const engine::Clock> elapsed_;
    UnixSeconds start_;
    UnixSeconds shift_ = 0;
};

}  // namespace platform::daily_rewards
