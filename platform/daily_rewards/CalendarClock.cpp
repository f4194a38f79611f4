/*
 * Calendar time here is a sum: the start, plus the whole seconds that reading_ has moved since
 * readingAtStart_, plus the shift. FollowFrames changes the clock being read and rebases the other
 * terms to match.
 */
#include "platform/daily_rewards/CalendarClock.h"

#include <cmath>
#include <utility>

#include "engine/binding/Binding.h"

namespace platform::daily_rewards {

CalendarClock::CalendarClock(std::shared_ptr<const engine::Clock> reading, UnixSeconds start,
                             std::shared_ptr<const engine::Clock> frames)
    : reading_(engine::OrSystemClock(std::move(reading))),
      frames_(frames != nullptr ? std::move(frames) : reading_),
      start_(start) {}

CalendarClock* CalendarClock::Find() {
    return engine::Binding<CalendarClock>::Find();
}

UnixSeconds CalendarClock::SystemNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

UnixSeconds CalendarClock::Now() const {
    const auto elapsed = static_cast<UnixSeconds>(std::floor(reading_->Now() - readingAtStart_));
    return AddSeconds(AddSeconds(start_, elapsed), shift_);
}

void CalendarClock::FollowFrames(UnixSeconds at) {
    reading_ = frames_;
    readingAtStart_ = frames_->Now();
    // Now adds shift_ back, so it is taken off here: with `at` 1000 and a shift of 100, start_
    // becomes 900 and Now reads 1000.
    start_ = SecondsBetween(shift_, at);
}

}  // namespace platform::daily_rewards
