// Scripted scenarios against the real gameplay scene, through the automation driver.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/driver/AutomationDriver.h"
#include "app/driver/GameCommands.h"
#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/core/PrefsKeys.h"
#include "game/core/Progress.h"
#include "platform/services/PlatformServices.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/BuildList.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/play/Play.h"

namespace {

namespace paths = scenes::gameplay_scene::paths;
using nlohmann::json;

// Drives the real scene through text commands. The constructor connects the services, registers
// the scenes and commands, then writes the first-run preferences, so a test body can start with a
// command straight away. Each test gets its own fixture object, and so its own runtime and driver.
class ScenarioTest : public ::testing::Test {
  protected:
    ScenarioTest() : automation(headless) {
        platform::ConnectPlatformServices(headless.runtime());
        scenes::RegisterBuildList(headless.runtime());
        driver::RegisterGameCommands(automation);
        core::WriteFirstRunValues();
    }

    // Runs a command; the test fails with the reply when it was refused.
    json Do(const std::string& command) {
        // The driver answers with JSON text. A reply lacking "ok" counts as refused, because the
        // default is false. EXPECT rather than ASSERT lets the helper still return the reply, so
        // the test runs on after a refusal.
        json reply = json::parse(automation.Execute(command));
        EXPECT_TRUE(reply.value("ok", false)) << command << " -> " << reply.dump();
        return reply;
    }
    std::string Position(std::string_view path) {
        engine::GameObject* object = engine::HeadlessRuntime::FindPath(path);
        // A missing object fails the test here, and the fallback text keeps the caller's teleport
        // command well formed.
        EXPECT_NE(object, nullptr) << path;
        if (object == nullptr)
            return "0 0 0";
        engine::Vector3 p = object->transform().Position();
        // Aims one unit above the object's origin: a point at (3, 0, 5) becomes "3.000000 1.000000
        // 5.000000", the form in which teleport takes its target.
        return std::to_string(p.x) + " " + std::to_string(p.y + 1) + " " + std::to_string(p.z);
    }
    // From the menu's choice of level 1 to the vehicle released at the ramp's start.
    void StartDriving() {
        Do("setpref int mode_is 0");
        Do("setpref int selected_level_is 1");
        Do("load MainMenu__GamePlay");
        Do("step 5");
        // The play button belongs to the pop-up, which opens once the character stands in vehicle
        // 1's area. Hence the order: teleport, wait for the pop-up, then tap.
        Do("teleport " + std::string(paths::OnFootCharacter) + " " + Position(paths::VehicleArea(1)));
        Do("until " + std::string(paths::VehiclePopUp) + " active 5");
        Do("tap " + std::string(paths::PopUpPlayButton));
        Do("run 6");
    }
    std::string Text(std::string_view path) {
        // A reply without "text" makes get throw, which ends the test instead of comparing an
        // empty label.
        return Do("get " + std::string(path))["text"].get<std::string>();
    }

    // Must stay declared before the driver: members are built in this order and destroyed in
    // reverse, and the driver is constructed from the runtime.
    engine::HeadlessRuntime headless;
    driver::AutomationDriver automation;
};

TEST_F(ScenarioTest, AFallBeforeAnyCheckpointOffersTheReviveAndDecliningFailsTheLevel) {
    StartDriving();
    engine::Vector3 start =
        engine::HeadlessRuntime::FindPath(paths::RampStartPoint(1))->transform().Position();
    // Keeps x and z and lowers the vehicle by 60 units, so a start at height 50 becomes -10. That
    // counts as a fall before any checkpoint was reached.
    Do("teleport " + paths::ConfiguredVehicle(1) + " " + std::to_string(start.x) + " " +
       std::to_string(start.y - 60) + " " + std::to_string(start.z));
    Do("until " + std::string(paths::RevivePanel) + " active 10");
    Do("events");
    Do("tap " + std::string(paths::ReviveDeclineButton));
    Do("until " + std::string(paths::FailDialogue) + " active 5");
    json events = Do("events")["events"];
    // Stops the test on an empty list, since back() below needs at least one element. Comparing
    // just the last event leaves earlier ones in the reply free to vary.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["text"], "Mode Career Level 1 Failed");
    EXPECT_EQ(Do("time")["timeScale"], 0);
}

TEST_F(ScenarioTest, PauseStopsTheCountDownAndResumeRestartsIt) {
    StartDriving();
    Do("tap " + std::string(paths::PauseButton));
    Do("until " + std::string(paths::PauseDialogue) + " active 2");
    // Read after the dialogue is up, so the text is the one the stopped clock should keep. After
    // 180 steps it must be identical; after resuming, any different text will do.
    std::string paused = Text(paths::TimerLabel);
    Do("step 180");
    EXPECT_EQ(Text(paths::TimerLabel), paused);
    Do("tap " + std::string(paths::ResumeButton));
    Do("run 2");
    EXPECT_NE(Text(paths::TimerLabel), paused);
}

TEST_F(ScenarioTest, NextStartsTheNextLevelWithTheVehiclePlacedAtOnce) {
    StartDriving();
    Do("autopilot on");
    // The autopilot has to finish the whole level, so this wait has a far larger limit than the
    // others.
    Do("until " + std::string(paths::CompleteDialogue) + " active 300");
    Do("ads");
    Do("tap " + std::string(paths::NextButton));
    // An interstitial between the levels, which the next level does not wait for.
    bool shown = false;
    // Copied into a named value because a loop directly over the reply's member would refer into a
    // temporary that is already destroyed.
    const json records = Do("ads")["ads"];
    for (const json& record : records)
        shown = shown || (record["kind"] == "interstitial" && record["action"] == "Show");
    EXPECT_TRUE(shown);
    Do("until " + std::string(paths::GameManager) + " active 10");
    // The next level waits beneath the ad, paused, and places the vehicle once it closes.
    Do("run 6");
    EXPECT_EQ(Do("pref int selected_level_is")["value"], 2);
    // The two indexes mean different things: the vehicle is still number 1, while the ramp's start
    // follows the level, now 2. Being within 10 units of that start shows the vehicle was moved to
    // the new level.
    engine::GameObject* vehicle = engine::HeadlessRuntime::FindPath(paths::ConfiguredVehicle(1));
    ASSERT_NE(vehicle, nullptr);
    EXPECT_TRUE(vehicle->activeInHierarchy());
    engine::Vector3 start =
        engine::HeadlessRuntime::FindPath(paths::RampStartPoint(2))->transform().Position();
    EXPECT_LT(engine::Vector3::Distance(vehicle->transform().Position(), start), 10);
}

// Three thumbs at once, as on a phone: GAS held by one finger while another steers and a third holds N2O;
// lifting the steering finger leaves the other two held.
TEST_F(ScenarioTest, OneFingerHoldsGasWhileAnotherSteersAndAThirdHoldsNitro) {
    StartDriving();
    const std::string pads = "Canvas/HUD/VehicleControls/";
    auto* vehicle = scenes::play::PlayerVehicle();
    ASSERT_NE(vehicle, nullptr);
    // Position and right direction are taken before any input, because the vehicle's own right
    // turns with it as it steers.
    const engine::Vector3 start = vehicle->transform().Position();
    const engine::Vector3 right = vehicle->transform().Right();
    EXPECT_EQ(Do("finger down 0 " + pads + "Accelerator")["widget"], "Accelerator");
    Do("run 1");
    EXPECT_EQ(Do("finger down 1 " + pads + "SteerLeft")["widget"], "SteerLeft");
    EXPECT_EQ(Do("finger down 2 " + pads + "Nitro")["widget"], "Nitro");
    Do("run 1");
    EXPECT_EQ(engine::Input::GetAxis(platform::vehicle::kThrottleAxis), 1);
    EXPECT_EQ(engine::Input::GetAxis(platform::vehicle::kSteerAxis), -1);
    // Holding the pad gives 2, not 1; a boost of exactly 1 would not count as boosting.
    EXPECT_EQ(engine::Input::GetAxis(platform::vehicle::kBoostAxis), 2);
    ASSERT_NE(vehicle->Model(), nullptr);
    EXPECT_TRUE(vehicle->Model()->Boosting());
    const engine::Vector3 moved = vehicle->transform().Position() - start;
    // The dot product is the sideways part of the move along the first right direction. With right
    // (1, 0, 0), a move of (-2, 0, 5) gives -2, which passes; driving straight ahead gives 0 and
    // fails.
    EXPECT_LT(engine::Vector3::Dot(moved, right), -0.5f) << "steering left while the gas is held";

    Do("finger up 1");
    Do("run 0.5");
    EXPECT_EQ(engine::Input::GetAxis(platform::vehicle::kSteerAxis), 0);
    EXPECT_EQ(engine::Input::GetAxis(platform::vehicle::kThrottleAxis), 1) << "GAS stays held";
    EXPECT_TRUE(vehicle->Model()->Boosting());
    Do("finger up 0");
    Do("finger up 2");
    // Read with no run in between, so lifting the fingers must clear the axes by itself.
    EXPECT_EQ(engine::Input::GetAxis(platform::vehicle::kThrottleAxis), 0);
    EXPECT_EQ(engine::Input::GetAxis(platform::vehicle::kBoostAxis), 0);
}

}  // namespace
