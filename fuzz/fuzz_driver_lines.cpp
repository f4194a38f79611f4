// A few driver lines on a headless game with the real build list and game commands: every line gets one
// JSON reply, and nothing a line says crashes the driver.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver/AutomationDriver.h"
#include "app/driver/CommandWords.h"
#include "app/driver/GameCommands.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"

namespace {

constexpr size_t kMostLines = 8;
// Game time an input may ask for, so an input is a test of the parser and the commands, not a long
// simulation that would read as a hang.
constexpr double kMostSeconds = 5;

double Seconds(const std::string& word, double scale) {
    try {
        return driver::ParseNumber(word, "N") * scale;
    } catch (const driver::CommandError&) {
        return 0;  // the driver refuses it without running a frame
    }
}

bool AsksForTooLong(std::string_view line) {
    std::vector<std::string> words;
    try {
        words = driver::SplitWords(line);
    } catch (const driver::CommandError&) {
        return false;
    }
    if (words.size() < 2)
        return false;
    if (words[0] == "step") {
        double frameSeconds = words.size() > 2 ? Seconds(words[2], 1) : 1.0 / 60;
        return Seconds(words[1], 1.0 / 60) > kMostSeconds * 60 ||
               Seconds(words[1], frameSeconds) > kMostSeconds;
    }
    if (words[0] == "run")
        return Seconds(words[1], 1) > kMostSeconds;
    if (words[0] == "until")
        return words.size() > 3 && Seconds(words[3], 1) > kMostSeconds;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    engine::HeadlessRuntime headless;
    platform::ConnectPlatformServices(headless.runtime());
    scenes::RegisterBuildList(headless.runtime());
    headless.runtime().LoadFirstScene();
    driver::DriverOptions options;
    options.untilTimeoutSeconds = 1;
    driver::AutomationDriver automation(headless, options);
    driver::RegisterGameCommands(automation);
    size_t lines = 0;
    while (!input.empty() && lines++ < kMostLines) {
        size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        if (AsksForTooLong(line))
            continue;
        std::string reply = automation.Execute(line);
        if (reply.empty() && driver::IsSkippedLine(line))
            continue;
        auto parsed = nlohmann::json::parse(reply, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("ok"))
            __builtin_trap();
    }
    return 0;
}
