/*
 * Does saturating arithmetic on counts of seconds and converts them to and from text.
 */
#include "platform/daily_rewards/CalendarTime.h"

#include <charconv>
#include <cstdio>

namespace platform::daily_rewards {

namespace {

constexpr UnixSeconds Highest = std::numeric_limits<UnixSeconds>::max();
constexpr UnixSeconds Lowest = std::numeric_limits<UnixSeconds>::min();

}  // namespace

UnixSeconds SecondsBetween(UnixSeconds from, UnixSeconds to) {
    UnixSeconds difference = 0;
    if (!__builtin_sub_overflow(to, from, &difference))
        return difference;
    // A difference overflows only when the signs differ, so comparing the operands tells which
    // limit was passed: from NeverClaimed to 0 gives Highest.
    return to > from ? Highest : Lowest;
}

UnixSeconds AddSeconds(UnixSeconds time, UnixSeconds span) {
    UnixSeconds sum = 0;
    if (!__builtin_add_overflow(time, span, &sum))
        return sum;
    return span > 0 ? Highest : Lowest;
}

std::string FormatDuration(UnixSeconds span) {
    if (span < 0)
        span = 0;
    // 3725 s gives 1 hour, 2 minutes and 5 seconds, shown as 01:02:05.
    const long long hours = span / 3600;
    const int minutes = static_cast<int>(span / 60 % 60);
    const int seconds = static_cast<int>(span % 60);
    char text[40];
    std::snprintf(text, sizeof text, "%02lld:%02d:%02d", hours, minutes, seconds);
    return text;
}

std::optional<UnixSeconds> ParseUnixSeconds(std::string_view text) {
    UnixSeconds value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that does not fit, so "12x" yields 12 but leaves `stop`
    // short of the end and is refused.
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

}  // namespace platform::daily_rewards
