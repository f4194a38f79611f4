/*
 * Decides from a fixed table whether a command, given as its words with the name first, must be
 * refused during a recording, and words the refusal from the matching row.
 */
#include "app/driver/RecordingRules.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace driver {
namespace {

struct Rule {
    std::string_view command;
    size_t fromArguments;  // refused with at least this many arguments
    std::string_view reason;
};

constexpr std::array<Rule, 7> kRules{{
    {"load", 1, "a scene loaded by hand"},
    {"teleport", 1, "an object moved by hand"},
    {"setpref", 1, "a saved value written by hand"},
    {"type", 1, "typed text"},
    {"calendar", 1, "the calendar's clock moved by hand"},
    {"adsettings", 1, "the ads network changed by hand"},
    {"step", 2, "frames of another length than the recording's"},
}};

}  // namespace

std::optional<std::string> RefusedWhileRecording(const std::vector<std::string>& words) {
    if (words.empty())
        return std::nullopt;
    // The name itself is not counted as an argument: "step 5" has one and may run, while "step 5
    // 0.1" has two and is refused.
    const auto rule = std::find_if(kRules.begin(), kRules.end(), [&](const Rule& r) {
        return r.command == words.front() && words.size() - 1 >= r.fromArguments;
    });
    if (rule == kRules.end())
        return std::nullopt;
    return "not while recording: " + std::string(rule->reason) + " is not an input a replay repeats";
}

}  // namespace driver
