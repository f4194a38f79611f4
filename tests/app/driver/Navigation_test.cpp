// The real gameplay scene's pause dialog worked with keys alone, through the automation driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver/AutomationDriver.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/core/Progress.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"
#include "scenes/gameplay/ScenePaths.h"

namespace {

namespace paths = scenes::gameplay_scene::paths;
using nlohmann::json;

// One command's answer; the test fails with it when the command was refused.
json Answer(driver::AutomationDriver& automation, const std::string& command) {
    json reply = json::parse(automation.Execute(command));
    EXPECT_TRUE(reply.value("ok", false)) << command << " -> " << reply.dump();
    return reply;
}

// One way through the dialog: the keys pressed in order, the object focused after the last of
// them, and the scene expected once Enter confirms it.
struct PauseChoice {
    std::vector<std::string> moves;
    std::string focus;
    std::string scene;  // loaded by the choice
};

TEST(KeyNavigationTest, EscPausesAndTheArrowsAndEnterChooseInThePauseDialog) {
    const PauseChoice choices[] = {
        {{"Down"}, "RestartButton", "MainMenu__GamePlay"},
        {{"Down", "Right"}, "HomeButton", "MainMenu__"},
        {{"Up"}, "MenuButton", "MainMenu__GamePlay"},
    };
    for (const PauseChoice& choice : choices) {
        // Each choice gets a fresh runtime, since confirming one leaves the gameplay scene's pause
        // dialog and changes the load count.
        engine::HeadlessRuntime headless;
        platform::ConnectPlatformServices(headless.runtime());
        scenes::RegisterBuildList(headless.runtime());
        core::WriteFirstRunValues();
        driver::AutomationDriver automation(headless);
        auto Do = [&automation](const std::string& command) { return Answer(automation, command); };
        Do("setpref int mode_is 0");
        Do("setpref int selected_level_is 1");
        Do("load MainMenu__GamePlay");
        Do("step 5");
        // Two of the choices lead back to the scene that is already loaded, so its name alone
        // couldn't show that anything happened. The count taken here must have grown by the end.
        int loads = Do("scene")["loads"];
        // The reply leaves "focus" out altogether when no dialog takes the arrows, hence a count
        // of the key instead of a comparison with an empty name.
        EXPECT_EQ(Do("key Down").count("focus"), 0u) << "no dialog: the arrows are the game's";
        Do("key Escape");
        // The moves must wait for the dialog to be active; as the check above shows, an arrow sent
        // without one moves no focus.
        Do("until " + std::string(paths::PauseDialogue) + " active 2");
        std::string focus;
        // Each move overwrites the focus, so only the last is compared: Down then Right must end
        // on HomeButton, whatever Down alone reached.
        for (const std::string& move : choice.moves)
            focus = Do("key " + move)["focus"];
        EXPECT_EQ(focus, choice.focus);
        Do("key Enter");
        Do("run 3");
        json scene = Do("scene");
        EXPECT_EQ(scene["scene"], choice.scene) << choice.focus;
        EXPECT_GT(scene["loads"], loads) << choice.focus;
        // The choice is made while paused, so the time scale must be back at 1, or the loaded
        // scene would run slowed or frozen.
        EXPECT_EQ(Do("time")["timeScale"], 1) << choice.focus;
    }
}

}  // namespace
