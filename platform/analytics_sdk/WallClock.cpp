/*
 * Supplies the system clock as a callable and formats a time point as UTC text with milliseconds.
 */
#include "platform/analytics_sdk/WallClock.h"

#include <cstdio>
#include <ctime>

namespace platform::analytics {

WallClock SystemWallClock() {
    return [] { return std::chrono::system_clock::now(); };
}

std::string Iso8601Utc(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    // Rounding down, not towards zero, keeps the millisecond part between 0 and 999 before 1970
    // too: -1 ms becomes second -1 plus 999 ms.
    const auto milliseconds = floor<std::chrono::milliseconds>(when.time_since_epoch());
    const auto seconds = floor<std::chrono::seconds>(milliseconds);
    const std::time_t whole = seconds.count();
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>((milliseconds - seconds).count()));
    return text;
}

}  // namespace platform::analytics
