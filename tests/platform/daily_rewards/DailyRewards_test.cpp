/*
 * Checks a seven-day prize calendar by moving its clock and reading back the day it offers, the
 * wait left and the claim it saves. A claim is kept as a day and a time under two preference keys,
 * and the next day opens a day after that time. The fixture's tests play within one runtime; the
 * restart and save tests build their own over a memory store. Those connect the services first,
 * then set the clock or the save, and only then build the calendar, which loads the save while the
 * scene is built.
 */
#include "platform/daily_rewards/DailyRewards.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "platform/daily_rewards/CalendarClock.h"
#include "platform/daily_rewards/CalendarSave.h"
#include "platform/services/PlatformServices.h"
#include "support/GameFixture.h"

namespace platform::daily_rewards {
namespace {

using engine::Prefs;

// Amounts grow by 100 a day, 100 for day 1 up to 700 for day 7, so an amount tells which day it
// belongs to. Fewer days give an incomplete week.
std::vector<Reward> Week(int days = DailyRewards::DaysInWeek) {
    std::vector<Reward> week;
    for (int day = 1; day <= days; ++day)
        week.push_back({"Coins", 100 * day, "coin"});
    return week;
}

DailyRewards* MakeCalendar(int days = DailyRewards::DaysInWeek) {
    auto* calendar = engine::GameObject::Create("Calendar")->AddComponent<DailyRewards>();
    calendar->rewards = Week(days);
    return calendar;
}

class DailyRewardsTest : public GameTest {
  protected:
    DailyRewards& Calendar() {
        // Built on first use and then reused, so the listener is added once and each claim lands
        // in claims_ once.
        if (calendar_ == nullptr) {
            Build([&] {
                calendar_ = MakeCalendar();
                calendar_->onClaimPrize.AddListener([this](int day) { claims_.push_back(day); });
            });
        }
        return *calendar_;
    }
    // Time passes for the calendar, which reads its clock again.
    void Pass(UnixSeconds seconds) {
        // The clock moves first so that both calls after it work from the new time. A negative
        // value sets the clock back.
        CalendarClock::Find()->Shift(seconds);
        Calendar().StepClock();
        Calendar().CheckRewards();
    }
    static UnixSeconds Now() { return CalendarClock::Find()->Now(); }

    DailyRewards* calendar_ = nullptr;
    std::vector<int> claims_;
};

TEST_F(DailyRewardsTest, EachDayOpensADayAfterTheLastClaimAndTheWeekGoesRound) {
    DailyRewards& calendar = Calendar();
    EXPECT_EQ(calendar.AvailableReward(), 1) << "a new player's first day is open at once";
    EXPECT_EQ(calendar.TimeLeft(), 0);
    calendar.ClaimPrize();
    EXPECT_EQ(claims_, std::vector<int>{1});
    EXPECT_EQ(calendar.AvailableReward(), 0);
    EXPECT_EQ(calendar.TimeLeft(), SecondsPerDay);
    EXPECT_EQ(Prefs::GetInt(LastDayKey), 1);
    EXPECT_EQ(Prefs::GetString(LastTimeKey), std::to_string(Now()));

    // Both sides of the boundary: one second short of a day the prize is still shut, and at
    // exactly a day it opens.
    Pass(SecondsPerDay - 1);
    EXPECT_EQ(calendar.AvailableReward(), 0);
    EXPECT_EQ(calendar.TimeLeft(), 1);
    Pass(1);
    EXPECT_EQ(calendar.AvailableReward(), 2);
    // Three days away: the next day waits, the week does not start again.
    Pass(3 * SecondsPerDay);
    EXPECT_EQ(calendar.AvailableReward(), 2);
    // Day 1 was claimed above, so this claims days 2 to 7, each followed by a full day. The last
    // pass opens day 1 while LastReward still reads 7.
    for (int day = 2; day <= 7; ++day) {
        calendar.ClaimPrize();
        Pass(SecondsPerDay);
    }
    EXPECT_EQ(calendar.LastReward(), 7);
    EXPECT_EQ(calendar.AvailableReward(), 1) << "after the seventh day, the first again";
    EXPECT_EQ(claims_, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(DailyRewardsTest, ASecondClaimOfTheSameDayRecordsAndRaisesNothing) {
    DailyRewards& calendar = Calendar();
    calendar.ClaimPrize();
    // Kept to show that the refused claim leaves the saved time alone; a rewritten time would
    // start the wait again. The minute passed here is why the log gives 23:59:00 and not 24:00:00.
    const std::string claimedAt = Prefs::GetString(LastTimeKey);
    Pass(60);
    calendar.ClaimPrize();
    EXPECT_EQ(claims_, std::vector<int>{1});
    EXPECT_EQ(Prefs::GetInt(LastDayKey), 1);
    EXPECT_EQ(Prefs::GetString(LastTimeKey), claimedAt);
    EXPECT_TRUE(
        runtime().log().Contains("Daily rewards: nothing to claim; the next prize opens in 23:59:00"));
}

TEST_F(DailyRewardsTest, TheDebugShiftOpensTheNextDayAndAResetForgetsEveryClaim) {
    DailyRewards& calendar = Calendar();
    calendar.ClaimPrize();
    // The shift counts for this calendar without moving the shared clock, so the claim just made
    // already looks a day old and CheckRewards alone opens day 2.
    calendar.debugTime = SecondsPerDay;
    calendar.CheckRewards();
    EXPECT_EQ(calendar.AvailableReward(), 2);
    calendar.ClaimPrize();
    EXPECT_EQ(claims_, (std::vector<int>{1, 2}));

    calendar.Reset();
    // A reset removes the keys themselves, which leaves the save as it is for a new player, with
    // day 1 open at once.
    EXPECT_FALSE(Prefs::HasKey(LastDayKey));
    EXPECT_FALSE(Prefs::HasKey(LastTimeKey));
    EXPECT_EQ(calendar.AvailableReward(), 1);
    EXPECT_EQ(calendar.TimeLeft(), 0);
}

// A claim on record with the never-claimed time: the wait is long over, with no overflow on the way.
TEST_F(DailyRewardsTest, AClaimDatedNeverIsLongEnoughAgo) {
    DailyRewards& calendar = Calendar();
    calendar.ClaimPrize();
    // Only the time is replaced; day 1 stays on record, so the calendar must offer day 2 and not
    // start again at day 1.
    calendar.lastRewardTime = NeverClaimed;
    EXPECT_LT(calendar.TimeLeft(), 0);
    calendar.CheckRewards();
    EXPECT_EQ(calendar.AvailableReward(), 2);
}

TEST(DailyRewardsRestartTest, TheLastClaimAndItsWaitSurviveARestart) {
    engine::MemoryPreferenceStore store;
    // Each call is one run of the game: the runtime ends with the lambda, and only the store,
    // declared outside, carries the claim over. The clock is shifted before the scene is built, so
    // the calendar loads at the later time.
    auto run = [&store](UnixSeconds later, const std::function<void(DailyRewards&)>& play) {
        engine::RuntimeOptions options;
        options.store = &store;
        engine::HeadlessRuntime headless(options);
        ConnectPlatformServices(headless.runtime());
        CalendarClock::Find()->Shift(later);
        DailyRewards* calendar = nullptr;
        headless.BuildScene([&] { calendar = MakeCalendar(); });
        headless.Step(1, 1.0 / 60);
        play(*calendar);
    };
    run(0, [](DailyRewards& calendar) { calendar.ClaimPrize(); });
    // Shifts do not add up between runs, so this one is an hour after the claim, with 82800
    // seconds to wait, and the next is a day after it, not 25 hours.
    run(3600, [](DailyRewards& calendar) {
        EXPECT_EQ(calendar.LastReward(), 1);
        EXPECT_EQ(calendar.AvailableReward(), 0);
        // Each run starts its clock from the system's time, a moment after the last one.
        EXPECT_NEAR(static_cast<double>(calendar.TimeLeft()), SecondsPerDay - 3600, 2);
    });
    run(SecondsPerDay, [](DailyRewards& calendar) { EXPECT_EQ(calendar.AvailableReward(), 2); });
}

// The clock set back and forward again between runs, as a player might to get a prize early: the
// claim stays where it was made, so a day opens only a day after the latest claim.
TEST(DailyRewardsRestartTest, AClockSetBackPaysNothingAndKeepsTheLastClaim) {
    struct Visit {
        UnixSeconds at;  // seconds from the first claim
        int claimable;
        // The wait expected on arrival, before any claim made in the same visit.
        UnixSeconds timeLeft;
        bool claims;
    };
    constexpr UnixSeconds Hour = 3600;
    // The first claim is at 0, so day 2 opens at one day; seen from two days before the claim,
    // that is three days off. The fourth visit claims day 2 at one day, which moves the next
    // opening to two days, so the fifth, back at 0, has two days to wait.
    const Visit visits[] = {
        {-2 * SecondsPerDay, 0, 3 * SecondsPerDay, false},
        {Hour, 0, SecondsPerDay - Hour, false},
        {-2 * SecondsPerDay, 0, 3 * SecondsPerDay, false},
        {SecondsPerDay, 2, 0, true},
        {0, 0, 2 * SecondsPerDay, false},
        {SecondsPerDay, 0, SecondsPerDay, false},
        {2 * SecondsPerDay, 3, 0, false},
    };
    engine::MemoryPreferenceStore store;
    UnixSeconds firstClaim = 0;
    UnixSeconds lastClaim = 0;
    // A run whose clock reads `at` seconds from the first claim (the first run claims at its own now).
    auto run = [&store, &firstClaim](std::optional<UnixSeconds> at,
                                     const std::function<void(DailyRewards&)>& play) {
        engine::RuntimeOptions options;
        options.store = &store;
        engine::HeadlessRuntime headless(options);
        ConnectPlatformServices(headless.runtime());
        // Shifting by the difference puts the clock at a chosen time whatever the system's time
        // is, which lets the table give exact waits.
        if (at)
            CalendarClock::Find()->Shift(firstClaim + *at - CalendarClock::Find()->Now());
        DailyRewards* calendar = nullptr;
        headless.BuildScene([&] { calendar = MakeCalendar(); });
        headless.Step(1, 1.0 / 60);
        play(*calendar);
    };
    run(std::nullopt, [&](DailyRewards& calendar) {
        calendar.ClaimPrize();
        // Taken from the calendar's own record, so the visits are measured from the very time that
        // was saved.
        firstClaim = lastClaim = calendar.lastRewardTime;
    });
    for (const Visit& visit : visits) {
        SCOPED_TRACE("at " + std::to_string(visit.at));
        run(visit.at, [&](DailyRewards& calendar) {
            EXPECT_EQ(calendar.AvailableReward(), visit.claimable);
            EXPECT_EQ(calendar.TimeLeft(), visit.timeLeft);
            if (visit.claims) {
                calendar.ClaimPrize();
                // Moves only when a visit claims; for the others the checks below require the old
                // time, in the calendar and in the store.
                lastClaim = calendar.lastRewardTime;
            }
            EXPECT_EQ(calendar.lastRewardTime, lastClaim);
        });
        EXPECT_EQ(store.GetString(LastTimeKey), std::to_string(lastClaim)) << "the claim was not moved";
    }
    EXPECT_EQ(lastClaim, firstClaim + SecondsPerDay);
}

// Within one run the clock set back says so once, and pays nothing when set forward again.
TEST_F(DailyRewardsTest, AClockSetBackInARunSaysSoOnceAndOpensNoDayEarly) {
    DailyRewards& calendar = Calendar();
    calendar.ClaimPrize();
    Pass(-2 * SecondsPerDay);
    Pass(60);
    EXPECT_EQ(runtime().log().ErrorLines(),
              std::vector<std::string>{
                  "Daily rewards: the last claim is dated 48:00:00 after the clock; the next prize opens "
                  "24:00:00 after it"});
    // The clock now stands 60 seconds after the claim (-2 days + 60 + 2 days), so the wait is a
    // day less that minute, and passing exactly that much opens day 2.
    Pass(2 * SecondsPerDay);
    EXPECT_EQ(calendar.AvailableReward(), 0);
    EXPECT_EQ(calendar.TimeLeft(), SecondsPerDay - 60);
    Pass(SecondsPerDay - 60);
    EXPECT_EQ(calendar.AvailableReward(), 2);
}

// Saves that the calendar did not write as they stand: each is mended with one clear line, pays no
// prize early and keeps the day claimed when that can be read.
TEST(DailyRewardsSaveTest, ADamagedSaveIsMendedWithoutAFreePrizeOrALostClaim) {
    // The day and time are what is saved, line is a part of the one error expected, and lastDay
    // and timeLeft are the state after mending.
    struct Case {
        const char* what;
        int day;
        std::string time;
        std::string line;
        int lastDay;
        UnixSeconds timeLeft;
    };
    // A marker, not a time to save: the loop replaces it with the clock's time less 3600, known
    // only once a runtime exists.
    const std::string anHourAgo = "-3600";
    const std::string nines(5000, '9');
    // A bad day with a readable time becomes 7 and keeps its time, leaving 82800 seconds. A bad
    // time keeps the day and starts a full day's wait from now. Quoted times have control
    // characters written out as escapes and are cut after 40 characters, so the error stays one
    // short line.
    const Case cases[] = {
        {"a day past the week", 9, anHourAgo, "the saved day 9 is not a day from 1 to 7", 7,
         SecondsPerDay - 3600},
        {"a negative day", -2, anHourAgo, "the saved day -2 is not a day from 1 to 7", 7,
         SecondsPerDay - 3600},
        {"a time that is no number", 3, "yesterday", "the saved claim time \"yesterday\" is not a time", 3,
         SecondsPerDay},
        {"the never-claimed time", 3, std::to_string(NeverClaimed), "is not a time", 3, SecondsPerDay},
        {"a claim past the year 9999", 4, std::to_string(std::numeric_limits<UnixSeconds>::max()),
         "is not a time", 4, SecondsPerDay},
        {"a time that breaks the line", 3, "17\n\x1b[2Jforged line",
         "the saved claim time \"17\\n\\x1b[2Jforged line\" is not a time", 3, SecondsPerDay},
        {"a time of 5000 digits", 3, nines,
         "the saved claim time \"" + nines.substr(0, 40) + "...\" is not a time", 3, SecondsPerDay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::MemoryPreferenceStore store;
        engine::RuntimeOptions options;
        options.store = &store;
        engine::HeadlessRuntime headless(options);
        ConnectPlatformServices(headless.runtime());
        const UnixSeconds now = CalendarClock::Find()->Now();
        // Prefs reach the store through the runtime, so they are written after it is made, yet
        // before the calendar is built and reads them.
        Prefs::SetInt(LastDayKey, c.day);
        Prefs::SetString(LastTimeKey, c.time == anHourAgo ? std::to_string(now - 3600) : c.time);

        DailyRewards* calendar = nullptr;
        headless.BuildScene([&] { calendar = MakeCalendar(); });
        const std::vector<std::string> errors = headless.runtime().log().ErrorLines();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.line), std::string::npos) << errors[0];
        EXPECT_LT(errors[0].size(), 200u);
        EXPECT_EQ(calendar->LastReward(), c.lastDay);
        EXPECT_EQ(calendar->AvailableReward(), 0);
        EXPECT_EQ(calendar->TimeLeft(), c.timeLeft);
        calendar->ClaimPrize();
        EXPECT_EQ(Prefs::GetInt(LastDayKey), c.lastDay) << "nothing paid before the wait";

        // Mended in the save: the next run says nothing more.
        headless.BuildScene([&] { calendar = MakeCalendar(); });
        // The log is still the same one, so a count of 1 means the second calendar added nothing.
        EXPECT_EQ(headless.runtime().log().ErrorLines().size(), 1u);
    }
}

TEST_F(DailyRewardsTest, ACalendarWithoutAFullWeekOfPrizesReportsItWhenItStarts) {
    std::vector<std::pair<bool, std::string>> reports;
    DailyRewards* calendar = nullptr;
    Build([&] {
        calendar = MakeCalendar(6);
        // Added inside the build, so the listener is in place before the step that follows.
        calendar->onInitialize.AddListener(
            [&](bool error, const std::string& message) { reports.emplace_back(error, message); });
    });
    Step();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].first);
    EXPECT_EQ(reports[0].second, "Daily rewards: the calendar has 6 prizes for a week of 7 days");
    EXPECT_EQ(calendar->GetReward(6).amount, 600);
    // A day without a prize gives a reward with an empty unit, while the six days that exist keep
    // theirs.
    EXPECT_EQ(calendar->GetReward(7).unit, "");
    EXPECT_TRUE(runtime().log().Contains("Daily rewards: no prize for day 7"));
}

}  // namespace
}  // namespace platform::daily_rewards
