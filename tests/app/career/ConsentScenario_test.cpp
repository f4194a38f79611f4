// The consent road through the automation driver, as a tester's script would walk it.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/driver/AutomationDriver.h"
#include "app/driver/GameCommands.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"

namespace {

using nlohmann::json;

// One line of the script and, where it matters, a field its answer must hold.
struct Line {
    const char* command;
    // Left null where an answer of ok is enough.
    const char* field = nullptr;
    // A json, so that one table can expect booleans, numbers and texts.
    json value = nullptr;
};

// Each "load 0" is the program opened again on the same save.
const Line kScript[] = {
    {"load 0"},
    {"step 1"},
    {"get ConsentCanvas/Consent/Dialog", "active", true},
    {"get ConsentCanvas/FakeLoading", "active", false},
    {"tap ConsentCanvas/Consent/Dialog/NoButton"},
    {"step 1"},
    {"scene", "scene", "MainMenu__"},
    {"pref int IsFirstTime", "value", 0},

    {"load 0"},
    {"step 1"},
    {"get ConsentCanvas/Consent/Dialog", "active", true},
    {"tap ConsentCanvas/Consent/Dialog/YesButton"},
    {"step 1"},
    {"scene", "scene", "MainMenu__"},
    {"pref int IsFirstTime", "value", 1},

    {"load 0"},
    {"step 1"},
    {"get ConsentCanvas/Consent/Dialog", "active", false},
    {"get ConsentCanvas/FakeLoading", "active", true},
    {"run 1"},
    {"scene", "scene", "Consent"},
    {"run 1.2"},
    {"scene", "scene", "MainMenu__"},
};

class ConsentScenarioTest : public ::testing::Test {
  protected:
    ConsentScenarioTest() : automation(headless) {
        platform::ConnectPlatformServices(headless.runtime());
        scenes::RegisterBuildList(headless.runtime());
        driver::RegisterGameCommands(automation);
    }

    // An answer without ok counts as a failure. The check does not stop the test, so the rest of
    // the script still runs and shows what follows from it.
    json Do(const std::string& command) {
        json reply = json::parse(automation.Execute(command));
        EXPECT_TRUE(reply.value("ok", false)) << command << " -> " << reply.dump();
        return reply;
    }
    // Declared before the driver, which is built on it and must be destroyed first.
    engine::HeadlessRuntime headless;
    driver::AutomationDriver automation;
};

// The save lives in headless across the three loads. No leaves IsFirstTime at 0, so the dialog
// returns; Yes sets it to 1, so the third opening shows the loading bar instead, which is still on
// Consent after "run 1" and has reached MainMenu__ after a further "run 1.2".
TEST_F(ConsentScenarioTest, NoAsksAgainYesAsksNeverAndTheBarLeadsToTheMenu) {
    for (const Line& line : kScript) {
        const json reply = Do(line.command);
        if (line.field != nullptr) {
            EXPECT_EQ(reply[line.field], line.value) << line.command;
        }
    }
    // Read once at the end, so an error in the log fails the test even if each answer was as
    // expected.
    const json log = Do("log")["log"];
    for (const json& entry : log)
        EXPECT_NE(entry["channel"], "error") << entry.dump();
}

}  // namespace
