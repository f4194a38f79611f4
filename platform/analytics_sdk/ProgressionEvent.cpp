/*
 * Turns a progression event into the JSON object of one line, with the status spelled as a word
 * and the time rounded to the millisecond.
 */
#include "platform/analytics_sdk/ProgressionEvent.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace platform::analytics {

std::string_view ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Unknown";
}

nlohmann::ordered_json ToJson(const ProgressionEvent& event) {
    // A round number of milliseconds prints short: 0.5, not 0.49999999999999994.
    const double time = std::round(event.time * 1000.0) / 1000.0;
    // An ordered_json keeps its keys in the order written here, so every line lists its fields the
    // same way.
    return {{"event", "progression"},
            {"run", event.run},
            {"sequence", event.sequence},
            {"timestamp", event.timestamp},
            {"time", time},
            {"status", ToString(event.status)},
            {"text", event.text}};
}

}  // namespace platform::analytics
