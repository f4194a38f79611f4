/*
 * Keeps the last claim in the preference store as two keys and repairs them on loading.
 * LoadCalendar checks the day and the time separately, and either check can set the shared
 * `mended` flag, which makes it write the repaired pair back so the same fault is not reported at
 * the next load.
 */
#include "platform/daily_rewards/CalendarSave.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/log/Printable.h"
#include "engine/prefs/Prefs.h"

namespace platform::daily_rewards {

namespace {

using engine::Prefs;

// 9999-12-31 23:59:59 UTC. A later claim comes from a damaged save, not from any clock, and kept it would
// shut the calendar for good.
constexpr UnixSeconds LatestClaimTime = 253'402'300'799;

// Both conditions are needed: a day saved without its time, or a time without its day, goes on to
// be mended instead of passing for a new calendar.
bool NothingClaimed() {
    return !Prefs::HasKey(LastTimeKey) && Prefs::GetInt(LastDayKey) == 0;
}

int SavedDay(int days, bool& mended) {
    const int day = Prefs::GetInt(LastDayKey);
    if (day >= 1 && day <= days)
        return day;
    mended = true;
    engine::Log::Error("Daily rewards: the saved day " + std::to_string(day) + " is not a day from 1 to " +
                       std::to_string(days) + "; the week starts again at day 1 after the wait");
    // The last day of the week leads back to day 1: for a week of 7, 7 % 7 + 1 is 1.
    return days;
}

UnixSeconds SavedTime(UnixSeconds now, bool& mended) {
    const std::string text = Prefs::GetString(LastTimeKey);
    const std::optional<UnixSeconds> time = ParseUnixSeconds(text);
    // NeverClaimed parses as a valid number, but beside a claimed day it would make the wait look
    // long over and open the next prize at once.
    if (time && *time != NeverClaimed && *time <= LatestClaimTime)
        return *time;
    mended = true;
    engine::Log::Error("Daily rewards: the saved claim time \"" + engine::Excerpt(text) +
                       "\" is not a time; the wait for the next prize starts now");
    return now;
}

}  // namespace

CalendarState LoadCalendar(int days, UnixSeconds now) {
    if (NothingClaimed())
        return {};
    bool mended = false;
    const CalendarState state{SavedDay(days, mended), SavedTime(now, mended)};
    if (mended)
        SaveCalendar(state);
    return state;
}

void SaveCalendar(const CalendarState& state) {
    Prefs::SetInt(LastDayKey, state.lastDay);
    Prefs::SetString(LastTimeKey, std::to_string(state.lastTime));
}

void ForgetCalendar() {
    Prefs::DeleteKey(LastDayKey);
    Prefs::DeleteKey(LastTimeKey);
}

}  // namespace platform::daily_rewards
