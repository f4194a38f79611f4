#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace platform::daily_rewards {

// Calendar time in whole seconds since 1970-01-01 UTC; also used for spans of time.
using UnixSeconds = std::int64_t;

inline constexpr UnixSeconds SecondsPerDay = 24 * 60 * 60;

// The last-claim time of a calendar that has never paid a prize: earlier than any real time. Differences
// with it go through SecondsBetween, which saturates instead of overflowing.
inline constexpr UnixSeconds NeverClaimed = std::numeric_limits<UnixSeconds>::min();

// `to` − `from`, held at the limits of UnixSeconds.
UnixSeconds SecondsBetween(UnixSeconds from, UnixSeconds to);
// `time` + `span`, held at the limits of UnixSeconds.
UnixSeconds AddSeconds(UnixSeconds time, UnixSeconds span);

// A span as the calendar shows it: "HH:MM:SS", hours past 99 in as many digits as they need; a
// negative span reads as zero.
std::string FormatDuration(UnixSeconds span);

// The decimal text the calendar saves its times in; nothing for anything else (blanks, signs other
// than a leading '-', digits beyond the range).
std::optional<UnixSeconds> ParseUnixSeconds(std::string_view text);

}  // namespace platform::daily_rewards
