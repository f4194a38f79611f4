#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace platform::analytics {

enum class ProgressionStatus { Start, Complete, Fail };

std::string_view ToString(ProgressionStatus status);

// One progression event as it was sent: numbered in sending order, stamped with real time in seconds
// since the run started, and with the calendar time and the run it belongs to, so the lines of many runs
// in one file can be told apart.
struct ProgressionEvent {
    std::uint64_t sequence = 0;
    double time = 0.0;
    ProgressionStatus status = ProgressionStatus::Start;
    std::string text;
    std::string timestamp;  // ISO 8601, UTC
    std::string run;

    bool operator==(const ProgressionEvent&) const = default;
};

// The object written as one line of the events file and answered to the automation driver; the time is
// written to the millisecond.
nlohmann::ordered_json ToJson(const ProgressionEvent& event);

}  // namespace platform::analytics
