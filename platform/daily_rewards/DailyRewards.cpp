/*
 * Works out which day of the prize week is open and records claims. Time enters through StepClock,
 * which stores it in clockNow_; Now, TimeLeft and CheckRewards all use that stored value, so they
 * agree with each other until the next step. Awake restores the saved claim, and ClaimPrize runs
 * CheckRewards again before it trusts the open day.
 */
#include "platform/daily_rewards/DailyRewards.h"

#include "engine/log/Log.h"
#include "platform/daily_rewards/CalendarClock.h"
#include "platform/daily_rewards/CalendarSave.h"

namespace platform::daily_rewards {

void DailyRewards::Awake() {
    // The clock has to be read first: clockNow_ starts at 0, and LoadCalendar may save Now() as
    // the claim time when it mends a damaged save.
    StepClock();
    const CalendarState saved = LoadCalendar(DaysInWeek, Now());
    lastReward_ = saved.lastDay;
    lastRewardTime = saved.lastTime;
    CheckRewards();
}

void DailyRewards::Start() {
    const bool fullWeek = rewards.size() == DaysInWeek;
    const std::string message = fullWeek
                                    ? std::string()
                                    : "Daily rewards: the calendar has " + std::to_string(rewards.size()) +
                                          " prizes for a week of 7 days";
    if (!fullWeek)
        engine::Log::Error(message);
    onInitialize.Invoke(!fullWeek, message);
}

Reward DailyRewards::GetReward(int day) const {
    if (day >= 1 && static_cast<size_t>(day) <= rewards.size())
        return rewards[static_cast<size_t>(day - 1)];
    engine::Log::Error("Daily rewards: no prize for day " + std::to_string(day));
    return {};
}

void DailyRewards::CheckRewards() {
    if (lastReward_ == 0) {
        availableReward_ = 1;
        return;
    }
    const bool clockBehind = SecondsBetween(lastRewardTime, Now()) < 0;
    // Logged only on the change from not behind to behind, since CheckRewards may run many times
    // while the clock stays back.
    if (clockBehind && !clockBehind_)
        engine::Log::Error("Daily rewards: the last claim is dated " +
                           FormatTime(SecondsBetween(Now(), lastRewardTime)) +
                           " after the clock; the next prize opens " + FormatTime(waitSeconds) + " after it");
    clockBehind_ = clockBehind;
    // After day 3 comes 3 % 7 + 1 = 4, and after day 7 comes 7 % 7 + 1 = 1.
    availableReward_ = TimeLeft() <= 0 ? lastReward_ % DaysInWeek + 1 : 0;
}

void DailyRewards::ClaimPrize() {
    CheckRewards();
    const int day = availableReward_;
    if (day == 0) {
        engine::Log::Info("Daily rewards: nothing to claim; the next prize opens in " +
                          FormatTime(TimeLeft()));
        return;
    }
    lastReward_ = day;
    lastRewardTime = Now();
    availableReward_ = 0;
    Save();
    // Raised last, so handlers see the new claim already in the fields and passed to the store.
    onClaimPrize.Invoke(day);
}

void DailyRewards::Reset() {
    ForgetCalendar();
    lastReward_ = 0;
    lastRewardTime = NeverClaimed;
    CheckRewards();
}

void DailyRewards::StepClock() {
    const CalendarClock* clock = CalendarClock::Find();
    clockNow_ = clock != nullptr ? clock->Now() : CalendarClock::SystemNow();
}

UnixSeconds DailyRewards::TimeLeft() const {
    if (lastReward_ == 0)
        return 0;
    // The inner call gives the time since the claim, the outer one takes it from the wait. Claimed
    // at 1000 with the clock at 4600 and a wait of 86400, that is 86400 - 3600 = 82800; with the
    // clock at 400 it is 86400 + 600 = 87000, so a clock set back lengthens the wait.
    return SecondsBetween(SecondsBetween(lastRewardTime, Now()), waitSeconds);
}

void DailyRewards::Save() const {
    SaveCalendar({lastReward_, lastRewardTime});
}

}  // namespace platform::daily_rewards
