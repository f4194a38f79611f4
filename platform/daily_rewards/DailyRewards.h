#pragma once

#include <string>
#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/ui/Event.h"
#include "platform/daily_rewards/CalendarTime.h"

namespace platform::daily_rewards {

// One day's prize as the calendar lists it; what it pays is the game's business.
struct Reward {
    std::string unit;  // "Coins", say
    int amount = 0;    // 0 for a prize that is a thing rather than a number of things
    std::string sprite;
};

// The seven-day calendar. Day 1 is claimable at once; each later day opens `waitSeconds` after the
// previous claim, and after day 7 the week starts again at day 1. A missed day does not restart the
// week: the next day simply waits for the player. A clock set back pays nothing and leaves the last
// claim where it is, so setting it forward again opens no day early either. The last claim is kept in
// the preference store (CalendarSave.h), its time on the CalendarClock of the run.
//
// The calendar reads its clock when it wakes and at each StepClock; its owner steps it once a frame for
// as long as a count-down is shown.
class DailyRewards : public engine::Behaviour {
  public:
    static constexpr int DaysInWeek = 7;

    std::vector<Reward> rewards;  // day d at index d - 1
    UnixSeconds waitSeconds = SecondsPerDay;
    // A test shift added to the clock (the debug panel's "one day on"); not saved.
    UnixSeconds debugTime = 0;
    // When the last prize was claimed; NeverClaimed after a reset.
    UnixSeconds lastRewardTime = NeverClaimed;

    // Raised inside ClaimPrize with the day just claimed.
    engine::Event<int> onClaimPrize;
    // Raised when the calendar first runs: an error and its message when it has no full week of prizes.
    engine::Event<bool, const std::string&> onInitialize;

    void Awake() override;
    void Start() override;

    // The prize of day 1 to 7; an empty prize and one error-log line for any other day.
    Reward GetReward(int day) const;
    // Works out the claimable day and the last claimed day for the current time.
    void CheckRewards();
    // Records the claim of the claimable day and raises onClaimPrize with it. With no day claimable (a
    // second tap, say) it records and raises nothing.
    void ClaimPrize();
    // Forgets every claim: day 1 is claimable again.
    void Reset();
    // Reads the clock again: the per-frame step of a running count-down.
    void StepClock();

    // The day that can be claimed now, 0 when none; as of the last CheckRewards.
    int AvailableReward() const { return availableReward_; }
    // The day claimed last, 0 when none yet.
    int LastReward() const { return lastReward_; }
    // Seconds until the next day opens; 0 or less when one is open.
    UnixSeconds TimeLeft() const;
    // The clock as the calendar reads it, debug shift included.
    UnixSeconds Now() const { return AddSeconds(clockNow_, debugTime); }
    static std::string FormatTime(UnixSeconds span) { return FormatDuration(span); }

  private:
    void Save() const;
    UnixSeconds clockNow_ = 0;
    int availableReward_ = 0;
    int lastReward_ = 0;
    // The clock reads earlier than the last claim: said once each time it happens.
    bool clockBehind_ = false;
};

}  // namespace platform::daily_rewards
