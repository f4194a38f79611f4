// A race chosen from the menu's race list with keys alone, then driven round by the driver's autopilot.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/driver/AutomationDriver.h"
#include "app/driver/GameCommands.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/core/Progress.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"

namespace {

using nlohmann::json;

constexpr const char* kPosition = "Canvas/HUD/RacePanel/Position";
constexpr const char* kProgress = "Canvas/HUD/RacePanel/Progress";

json Answer(driver::AutomationDriver& automation, const std::string& command) {
    json reply = json::parse(automation.Execute(command));
    EXPECT_TRUE(reply.value("ok", false)) << command << " -> " << reply.dump();
    return reply;
}

TEST(RaceFromMenuTest, TheKeysChooseRaceLevelOneAndTheAutopilotDrivesItOnTheRaceLine) {
    engine::HeadlessRuntime headless;
    platform::ConnectPlatformServices(headless.runtime());
    scenes::RegisterBuildList(headless.runtime());
    core::WriteFirstRunValues();
    driver::AutomationDriver automation(headless);
    driver::RegisterGameCommands(automation);
    auto Do = [&automation](const std::string& command) { return Answer(automation, command); };
    Do("setpref int RampsUnlocked 12");  // races open once the career is past level 10
    Do("load MainMenu__");
    Do("run 3");
    // Play, then the race mode, the first map and the first race level.
    const std::pair<const char*, const char*> moves[] = {
        {"Enter", "CareerButton"}, {"Right", "RaceButton"}, {"Enter", "Map_0"}, {"Enter", "Level_1"}};
    for (const auto& [key, focus] : moves) {
        EXPECT_EQ(Do(std::string("key ") + key)["focus"], focus) << key;
        Do("run 1");
    }
    Do("key Enter");
    Do(std::string("until ") + kPosition + " active 20");
    EXPECT_EQ(Do("pref int selected_multi_level_is")["value"], 1);
    EXPECT_EQ(Do(std::string("get ") + kPosition)["text"], "1/2") << "the player starts from pole";
    Do("autopilot on");
    Do("run 20");
    const std::string progress = Do(std::string("get ") + kProgress)["text"];
    EXPECT_GT(std::stoi(progress), 10) << progress;
}

}  // namespace
