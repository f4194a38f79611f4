#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace platform::analytics {

// Calendar time, for the events file only (game logic never reads it). Tests give a fixed one.
using WallClock = std::function<std::chrono::system_clock::time_point()>;

WallClock SystemWallClock();

// ISO 8601 in UTC to the millisecond: "2024-05-01T12:34:56.789Z".
std::string Iso8601Utc(std::chrono::system_clock::time_point when);

}  // namespace platform::analytics
