/*
 * Sends ad settings lines to a headless runtime and compares the JSON replies with what the ad
 * service and the device then report. The tests cover a change that affects a later ad load,
 * refused lines that must leave the settings as they were, and the rule for recorded scripts. The
 * last one needs no runtime, as it asks the recording rule directly.
 */
#include "app/driver/AdCommands.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/driver/AutomationDriver.h"
#include "app/driver/RecordingRules.h"
#include "engine/device/Device.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "platform/ads_sdk/AdService.h"
#include "platform/services/PlatformServices.h"

namespace {

using nlohmann::json;
using platform::ads::AdService;

class AdCommandsTest : public ::testing::Test {
  protected:
    AdCommandsTest() : automation(headless) {
        platform::ConnectPlatformServices(headless.runtime());
        driver::RegisterAdCommands(automation);
    }
    // Does not check "ok", because some tests expect a refusal and read its error.
    json Do(const std::string& line) { return json::parse(automation.Execute(line)); }

    engine::HeadlessRuntime headless;
    driver::AutomationDriver automation;
};

TEST_F(AdCommandsTest, SetsTheNetworkForLaterLoadsAndTheDeviceAgreesOnTheNetwork) {
    const json set = Do("adsettings fill 0.25 load 3 network off");
    EXPECT_EQ(set, json::parse(R"({"ok": true, "interstitialFill": 0.25, "bannerFill": 0.25,
        "rewardedVideoFill": 0.25, "loadSeconds": 3.0, "network": "off"})"));
    EXPECT_EQ(engine::Device::InternetReachability(), engine::NetworkReachability::NotReachable);
    auto ad = AdService::Instance().CreateInterstitial(platform::ads::TestInterstitialUnit);
    std::string message;
    ad->OnFailedToLoad.Add([&](const std::string& why) { message = why; });
    ad->Load({});
    // Just past the 3 seconds set above, so the failure has had time to arrive.
    headless.RunSeconds(3.1);
    EXPECT_EQ(message, "Network error");

    EXPECT_EQ(Do("adsettings network on")["network"], "on");
    // Switching the network on removes the override rather than forcing a reachable state.
    EXPECT_EQ(engine::Device::CurrentOverrides().reachability, std::nullopt);
    EXPECT_EQ(Do("adsettings")["loadSeconds"], 3.0);
}

TEST_F(AdCommandsTest, ARefusedLineSaysWhyAndChangesNothing) {
    const json before = Do("adsettings");
    struct Refused {
        const char* line;
        const char* error;
    };
    for (const Refused& refused : {
             Refused{"adsettings fill", "usage: adsettings [fill F] [load SECONDS] [network on|off]"},
             Refused{"adsettings load 1 fill 1.5", "F must be between 0 and 1"},
             Refused{"adsettings load -1", "SECONDS must be between 0 and 600"},
             Refused{"adsettings fill nan", "F must be a finite number: \"nan\""},
             Refused{"adsettings network maybe", "network must be on or off, got \"maybe\""},
             Refused{"adsettings speed 2", "usage: adsettings [fill F] [load SECONDS] [network on|off]"},
         }) {
        EXPECT_EQ(Do(refused.line)["error"], refused.error) << refused.line;
        // One line has a valid "load 1" ahead of its bad fill; an unchanged reply means no part of
        // a refused line was applied.
        EXPECT_EQ(Do("adsettings"), before) << refused.line;
    }
}

// A replay plays with the stand-in's own network, so a recorded script may read it but not change it.
TEST(AdCommandsRecording, OnlyReadingTheSettingsIsAllowedWhileRecording) {
    // An empty result means allowed; a value means refused.
    EXPECT_FALSE(driver::RefusedWhileRecording({"adsettings"}).has_value());
    EXPECT_TRUE(driver::RefusedWhileRecording({"adsettings", "fill", "0"}).has_value());
}

}  // namespace
