/*
 * Derives calendar time from a start time, the whole seconds an elapsed clock has run and the
 * shift added so far.
 */
#include "platform/daily_rewards/CalendarClock.h"

#include <chrono>
#include <cmath>

#include "engine/binding/Binding.h"

namespace platform::daily_rewards {

CalendarClock::CalendarClock(std::shared_ptr<const engine::Clock> elapsed, UnixSeconds start)
    : elapsed_(engine::OrSystemClock(std::move(elapsed))), start_(start) {}

CalendarClock* CalendarClock::Find() {
    return engine::Binding<CalendarClock>::Find();
}

UnixSeconds CalendarClock::SystemNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

UnixSeconds CalendarClock::Now() const {
    const auto elapsed = static_cast<UnixSeconds>(std::floor(elapsed_->Now()));
    // An elapsed reading of 12.9 s adds 12. Both sums saturate, so a huge shift stops at the limit
    // instead of wrapping round.
    return AddSeconds(AddSeconds(start_, elapsed), shift_);
}

}  // namespace platform::daily_rewards
