/*
 * Makes faults in a running level and checks that the frame sample carries enough of the live
 * scene for the invariant checker to notice them. Broken starts level 1 afresh for each case,
 * drives it by autopilot and passes one sample a frame to a new checker. The names of the checks
 * that broke come back as a list, which the test compares with the single name it expects.
 */
#include "scenes/players/FrameSample.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Widgets.h"
#include "game/core/Coins.h"
#include "game/gameplay/GameManager.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/gameplay/RealScenes.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/play/CourseAutopilot.h"
#include "scenes/play/Play.h"

namespace {

namespace paths = scenes::gameplay_scene::paths;
namespace play = scenes::play;
using scenes::players::FrameSample;
using scenes::players::InvariantChecker;

class FrameSampleTest : public RealScenesTest {
  protected:
    // Drives level 1 from its ramp's start with the fault applied before every frame, and says which
    // checks broke.
    std::vector<std::string> Broken(const std::function<void(int frame)>& fault) {
        EXPECT_TRUE(play::StartCareerLevel(runtime(), {1, 1}).ok());
        EXPECT_TRUE(play::WaitForLevel(headless(), pace).ok());
        EXPECT_TRUE(play::WaitForRelease(headless(), pace).ok());
        EXPECT_TRUE(play::EngageAutopilotOnLevelCourse().ok());
        InvariantChecker checker({"level 1", 0, ""}, 600);
        FrameSample sample;
        // Longer than a dialog may stay open on a timer of its own.
        for (int frame = 0; frame < 600; ++frame) {
            // The fault comes before the step and the sample after it, so the sample shows what
            // the game made of the fault in that same frame.
            fault(frame);
            headless().Step(1, pace.frameSeconds);
            checker.Check(sample.Read(runtime(), frame * pace.frameSeconds));
        }
        std::vector<std::string> names;
        for (const auto& violation : checker.violations())
            names.push_back(violation.check);
        return names;
    }
    static GameManager& Manager() { return *GameManager::instance.Value().Get(); }
    play::Pace pace;
};

// The same faults as the checker's own tests, made in the live scene: the sample reads each of them.
TEST_F(FrameSampleTest, FaultsMadeInTheLiveSceneBreakTheirInvariants) {
    struct Case {
        const char* check;
        std::function<void(int)> fault;
    };
    // The first case makes no fault and must break nothing, which shows that the drive itself
    // upsets no check. Most others wait until frame 30, so that the checker has seen ordinary
    // frames first.
    const Case cases[] = {
        {"none", [](int) {}},
        {"controls-shown",
         [](int frame) {
             if (frame == 30)
                 Manager().VehicleControls->SetActive(false);
         }},
        // The HUD written from another car's speed, as when opponents' cars wrote it.
        {"hud-speed",
         [](int frame) {
             // Replaces the hook and not just the label, so later speed writes through it show the
             // false value too. The cases after this one expect only their own check, so the
             // replacement must not last into the next start.
             if (frame == 30)
                 platform::vehicle::VehicleHooks::Current().speedText =
                     [](engine::GameObject&, const std::string&) { Manager().speedText->text = "300 KM/H"; };
         }},
        {"balance-announced",
         [](int frame) {
             if (frame == 30)
                 core::AddCoins(5);
         }},
        {"above-floor",
         [](int frame) {
             if (frame == 30) {
                 auto* car = play::PlayerVehicle();
                 // Made kinematic first, so that the simulation leaves the car at the height it is
                 // given.
                 car->SetKinematic(true);
                 car->Teleport({0, -40, 0}, {});
             }
         }},
        {"dialog-closable",
         [](int frame) {
             // Opened in the first frame, so the dialog stays up for nearly the whole run; its
             // buttons go one frame later, once it has been open for a step.
             if (frame == 0)
                 At(paths::PauseDialogue)->SetActive(true);
             if (frame == 1)
                 for (auto* button : {"ResumeButton", "MenuButton", "RestartButton", "HomeButton"})
                     At(std::string(paths::PauseDialogue) + "/" + button)->SetActive(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        const std::vector<std::string> expected =
            std::string(c.check) == "none" ? std::vector<std::string>{} : std::vector<std::string>{c.check};
        // The whole list has to match, so a fault that also breaks a second check fails its case.
        EXPECT_EQ(Broken(c.fault), expected);
    }
}

}  // namespace
