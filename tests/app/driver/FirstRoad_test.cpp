// A first-time player's road through the real scenes, from the driver's script, while the ads network
// fails or is slow: the script fails where a reward waits for an ad, and the ads log says why.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/driver/AdCommands.h"
#include "app/driver/AutomationDriver.h"
#include "app/driver/GameCommands.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"

namespace {

using nlohmann::json;

struct AdNetwork {
    const char* name;
    const char* settings;  // the adsettings line played before the script
    double loadSeconds;    // how long every answer takes
    bool fills;
};

void PrintTo(const AdNetwork& network, std::ostream* out) {
    *out << network.name;
}

class FirstRoadTest : public ::testing::TestWithParam<AdNetwork> {
  protected:
    FirstRoadTest() : automation(headless) {
        platform::ConnectPlatformServices(headless.runtime());
        scenes::RegisterBuildList(headless.runtime());
        headless.runtime().LoadFirstScene();
        driver::RegisterGameCommands(automation);
        driver::RegisterAdCommands(automation);
    }

    engine::HeadlessRuntime headless;
    driver::AutomationDriver automation;
};

// Under --strict the run stops at the first refused command, whose answer is the last line.
std::string LastLine(const std::string& answers) {
    const size_t start = answers.rfind('\n', answers.size() - 2);
    return start == std::string::npos ? answers : answers.substr(start + 1);
}

TEST_P(FirstRoadTest, NothingWaitsForAnAdAndEveryRequestIsNonPersonalised) {
    ASSERT_EQ(json::parse(automation.Execute(GetParam().settings))["ok"], true);
    std::ostringstream replies;
    const int status = automation.RunScriptFile(DRIVER_SCRIPTS "/first_road.txt", replies, true);
    ASSERT_EQ(status, 0) << LastLine(replies.str());

    // Long enough for the slow answers to the last requests, which the road went on without.
    const AdNetwork& network = GetParam();
    automation.Execute("run " + std::to_string(network.loadSeconds + 5));
    const json records = json::parse(automation.Execute("ads"))["ads"];
    std::map<int, double> loadStarted;   // by ad
    std::map<std::string, int> answers;  // "interstitial FailedToLoad": count
    for (const json& record : records) {
        const std::string action = record["action"];
        if (action == "Load") {
            EXPECT_EQ(record["detail"], "non-personalised") << record.dump();
            loadStarted[record["ad"]] = record["time"];
        } else if (action == "Loaded" || action == "FailedToLoad") {
            ++answers[record["kind"].get<std::string>() + " " + action];
            // Delivered between the frames of the run, so up to a frame late.
            EXPECT_NEAR(record["time"].get<double>() - loadStarted[record["ad"]], network.loadSeconds,
                        1.0 / 60);
        }
        EXPECT_NE(action, "Opened") << "nothing had loaded to show: " << record.dump();
    }
    for (const char* kind : {"interstitial", "banner", "rewarded video"}) {
        EXPECT_EQ(answers[std::string(kind) + " Loaded"] > 0, network.fills && kind != std::string("banner"))
            << kind;
        EXPECT_EQ(answers[std::string(kind) + " FailedToLoad"] > 0, !network.fills) << kind;
    }
}

INSTANTIATE_TEST_SUITE_P(Networks, FirstRoadTest,
                         ::testing::Values(AdNetwork{"EveryAdFailing", "adsettings fill 0", 1, false},
                                           // Every banner of the road is replaced before it could load.
                                           AdNetwork{"AdsSlowToLoad", "adsettings load 60", 60, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
