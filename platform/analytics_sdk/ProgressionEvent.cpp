#include "platform/analytics_sdk/ProgressionEvent.h"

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
    return {{"event", "progression"},
            {"sequence", event.sequence},
            {"time", event.time},
            {"status", ToString(event.status)},
            {"text", event.text}};
}

}  // namespace platform::analytics
