#pragma once

#include <string_view>

#include "platform/daily_rewards/CalendarTime.h"

namespace platform::daily_rewards {

// The calendar's own keys in the preference store: the last day claimed (an int, 1 to 7) and when (a
// string of decimal UnixSeconds, since a 32-bit int would run out in 2038). Both are written together
// and removed together.
inline constexpr std::string_view LastDayKey = "DailyRewardsLastDay";
inline constexpr std::string_view LastTimeKey = "DailyRewardsLastTime";

struct CalendarState {
    int lastDay = 0;  // 0: nothing claimed yet
    UnixSeconds lastTime = NeverClaimed;
};

// The saved state for a week of `days` days. A damaged save is mended with one log line per fault and
// written back, so that it pays no prize it did not owe and loses no claim: a day outside 1 to `days`
// counts as the week finished (the next prize is day 1, after the wait), and a claim whose time cannot
// be read, or lies past the year 9999, counts as made `now`. A claim later than `now` is kept as it is:
// the clock was set back.
CalendarState LoadCalendar(int days, UnixSeconds now);
void SaveCalendar(const CalendarState& state);
void ForgetCalendar();

}  // namespace platform::daily_rewards
