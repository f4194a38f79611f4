/*
 * Adds a command that reads the daily calendar and can move its clock. Both forms end in Report,
 * so a shift is answered with the state that follows from it. Faults are thrown as CommandError
 * for the driver to answer.
 */
#include "app/driver/CalendarCommands.h"

#include <algorithm>

#include "app/driver/AutomationDriver.h"
#include "app/driver/CommandWords.h"
#include "engine/objects/GameObject.h"
#include "platform/daily_rewards/CalendarClock.h"
#include "platform/daily_rewards/DailyRewards.h"

namespace driver {

namespace {

using platform::daily_rewards::CalendarClock;
using platform::daily_rewards::DailyRewards;

constexpr const char* kUsage = "usage: calendar [advance SECONDS]";

CalendarClock& Clock() {
    CalendarClock* clock = CalendarClock::Find();
    if (clock == nullptr)
        throw CommandError("the calendar has no clock in this run");
    return *clock;
}

Reply Report(const CalendarClock& clock) {
    nlohmann::ordered_json fields{{"shift", clock.Shifted()}};
    // Without a calendar in the scene the reply holds only the shift.
    if (auto* calendar = engine::GameObject::FindObjectOfType<DailyRewards>()) {
        // As the panel's next frame would see it.
        calendar->StepClock();
        calendar->CheckRewards();
        fields["claimable"] = calendar->AvailableReward();
        fields["lastClaimed"] = calendar->LastReward();
        // A day that is already open can leave a negative time, which is shown as 0: -5 becomes 0,
        // while 30 stays 30.
        fields["timeLeft"] = std::max<platform::daily_rewards::UnixSeconds>(calendar->TimeLeft(), 0);
    }
    return Reply::Ok(std::move(fields));
}

}  // namespace

void RegisterCalendarCommands(AutomationDriver& automation) {
    automation.RegisterCommand("calendar", [](const Arguments& arguments) {
        if (arguments.empty())
            return Report(Clock());
        if (arguments.size() != 2 || arguments[0] != "advance")
            throw CommandError(kUsage);
        // Parsed before the clock is touched, so a bad number moves nothing.
        const int seconds = ParseInteger(arguments[1], "SECONDS");
        CalendarClock& clock = Clock();
        clock.Shift(seconds);
        return Report(clock);
    });
}

}  // namespace driver
