/*
 * Plays the daily reward through driver commands on the real scenes, moving the calendar's clock
 * by hand instead of waiting for days to pass. The fixture wires services, scenes and calendar
 * commands together; the tests then tap through the menu and compare the shift, the claimable day
 * and the seconds left.
 */
#include "app/driver/CalendarCommands.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/driver/AutomationDriver.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"

namespace {

using nlohmann::json;

class CalendarCommandsTest : public ::testing::Test {
  protected:
    // No scene is loaded here; a test that needs the menu loads it itself.
    CalendarCommandsTest() {
        platform::ConnectPlatformServices(headless.runtime());
        scenes::RegisterBuildList(headless.runtime());
        driver::RegisterCalendarCommands(automation);
    }
    // A refused command is reported with its answer, but the test goes on.
    json Do(const std::string& command) {
        json reply = json::parse(automation.Execute(command));
        EXPECT_TRUE(reply.value("ok", false)) << command << " -> " << reply.dump();
        return reply;
    }

    // Declared before the driver, which is built from it and destroyed first.
    engine::HeadlessRuntime headless;
    driver::AutomationDriver automation{headless};
};

// A new player claims day 1 on the menu; a day later on the calendar's clock, day 2 pays vehicle 6's
// pieces.
TEST_F(CalendarCommandsTest, AScriptClaimsTodayAndTomorrow) {
    Do("load MainMenu__");
    Do("step 2");
    Do("tap Canvas/profileselection/Box/ProfileScreen/DoneButton");
    Do("tap Canvas/daily_reward_panel/Box/ClaimButton");
    Do("step 1");
    EXPECT_EQ(Do("pref int GameEconomy")["value"], 1000);
    json calendar = Do("calendar");
    EXPECT_EQ(calendar,
              (json{{"ok", true}, {"shift", 0}, {"claimable", 0}, {"lastClaimed", 1}, {"timeLeft", 86400}}));

    // One whole day, exactly the time left, so day 2 opens at once.
    calendar = Do("calendar advance 86400");
    EXPECT_EQ(calendar["shift"], 86400);
    EXPECT_EQ(calendar["claimable"], 2);
    EXPECT_EQ(calendar["timeLeft"], 0);
    Do("tap Canvas/daily_reward_panel/RewardPanel/Box/OkButton");
    Do("step 1");
    Do("tap Canvas/daily_reward_panel/Box/ClaimButton");
    EXPECT_EQ(Do("pref int Vehicle6BluePrint")["value"], 2);
    // Shifts add up: 86400 - 60 = 86340.
    EXPECT_EQ(Do("calendar advance -60")["shift"], 86340);
}

// Moving the clock two days back and then two days and an hour on opens no day: the claim stays
// where it was made.
TEST_F(CalendarCommandsTest, TheClockMovedBackAndOnAgainPaysNothingEarly) {
    Do("load MainMenu__");
    Do("step 2");
    Do("tap Canvas/profileselection/Box/ProfileScreen/DoneButton");
    Do("tap Canvas/daily_reward_panel/Box/ClaimButton");
    Do("step 1");
    // One day was left, and two days back make it three.
    EXPECT_EQ(Do("calendar advance -172800")["timeLeft"], 3 * 86400);
    // 176400 is two days and an hour, so the net shift is 3600 s and 23 hours remain.
    const json calendar = Do("calendar advance 176400");
    EXPECT_EQ(calendar["claimable"], 0);
    EXPECT_EQ(calendar["timeLeft"], 86400 - 3600);
}

TEST_F(CalendarCommandsTest, WrongWordsAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"calendar advance", "usage: calendar [advance SECONDS]"},
        {"calendar back 60", "usage: calendar [advance SECONDS]"},
        {"calendar advance 1.5", "SECONDS is not a whole number: \"1.5\""},
    };
    for (const auto& [command, error] : cases) {
        json reply = json::parse(automation.Execute(command));
        EXPECT_EQ(reply, (json{{"ok", false}, {"error", error}})) << command;
    }
    // With no scene loaded, the answer holds the shift alone.
    EXPECT_EQ(Do("calendar"), (json{{"ok", true}, {"shift", 0}})) << "refused words moved nothing";
}

}  // namespace
