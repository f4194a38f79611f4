/*
 * Puts the player on the quad bike in the real gameplay scene and checks the rider's pose and the
 * vehicle's sounds. DriveQuadBike loads the scene, walks through the pop-up and leaves the driven
 * vehicle in a shared field that the tests then read. One test holds the pedals and compares the
 * lean, the spine and the positions of hands and feet; the other opens each dialog that should
 * silence the vehicle, then resumes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Rendering.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/rider/RiderPose.h"
#include "platform/vehicle/OnFootCharacter.h"
#include "platform/vehicle/PedalControl.h"
#include "scenes/gameplay/Character.h"
#include "scenes/gameplay/RealScenes.h"
#include "scenes/gameplay/ScenePaths.h"

using engine::GameObject;
namespace paths = scenes::gameplay_scene::paths;
using scenes::gameplay_scene::PersonSize;

namespace {

constexpr int kQuadBike = 9;

// Turn about x, -180 up to 180 degrees.
float Pitch(const GameObject* joint) {
    // Angles past 180 are brought below zero, so a lean backwards reads as negative: 350 becomes
    // -10, while 180 stays as it is.
    const float x = joint->transform().LocalRotation().EulerAngles().x;
    return x > 180 ? x - 360 : x;
}
engine::Vector3 HandOf(GameObject* spine, const std::string& side) {
    // The forearm runs down the elbow's own y axis, so the middle of the hand lies a forearm and
    // half a hand below the joint. Transforming that point carries every bend of the joints above
    // it into world space.
    const GameObject* elbow = spine->FindChild("Shoulder" + side)->FindChild("Elbow" + side);
    return elbow->transform().TransformPoint({0, -(PersonSize::forearm + PersonSize::hand / 2), 0});
}
engine::Vector3 AnkleOf(GameObject* rider, const std::string& side) {
    const GameObject* knee = rider->FindChild("Hip" + side)->FindChild("Knee" + side);
    return knee->transform().TransformPoint({0, -PersonSize::shin, 0});
}
float Distance(engine::Vector3 point, const GameObject* target) {
    return (point - target->transform().Position()).Length();
}

class RiderTest : public RealScenesTest {
  protected:
    // In the quad bike at the ramp's start, its controls showing.
    void DriveQuadBike() {
        // Written before the load, so the scene already finds it when it starts.
        engine::Prefs::SetInt(core::keys::VehicleNumber(kQuadBike), 1);
        LoadGameplay();
        auto* walker = At(paths::OnFootCharacter)->GetComponent<platform::vehicle::OnFootCharacter>();
        walker->Teleport(At(paths::VehicleArea(kQuadBike))->transform().Position(), 0);
        // Gives the area a few frames to notice the walker and open the pop-up; Tap fails the test
        // if the button is not there yet.
        Step(3);
        Tap(paths::PopUpPlayButton);
        RunSeconds(1);
        // Looked up again on every call, because each load builds new objects and a pointer from
        // an earlier scene must not be used.
        vehicle = At(paths::ConfiguredVehicle(kQuadBike));
    }
    platform::vehicle::PedalControl* Pedal(const char* name) {
        return At(std::string("Canvas/HUD/VehicleControls/") + name)
            ->GetComponent<platform::vehicle::PedalControl>();
    }
    // Reads the object's own switch, so an inactive parent does not make the sound look stopped.
    bool SoundShown(const char* name) { return vehicle->FindChild(name)->activeSelf(); }

    // Null until DriveQuadBike has run.
    GameObject* vehicle = nullptr;
};

TEST_F(RiderTest, TheRidersAnimationFollowsThePedals) {
    DriveQuadBike();
    GameObject* rider = vehicle->FindChild("Rider");
    ASSERT_NE(rider, nullptr);
    auto* animator = rider->GetComponent<engine::Animator>();
    auto* pose = rider->GetComponent<RiderPose>();
    GameObject* spine = rider->FindChild("Spine");
    // Hands on the bars and feet on the pegs, whichever way the upper body leans.
    auto expectSeated = [&] {
        for (const char* side : {"L", "R"}) {
            SCOPED_TRACE(side);
            // Compares world positions, so a limb that keeps its joint angles but slides off its
            // grip or peg as the body leans is caught.
            EXPECT_LT(Distance(HandOf(spine, side), rider->FindChild(std::string("Grip") + side)), 0.01f);
            EXPECT_LT(Distance(AnkleOf(rider, side), rider->FindChild(std::string("Peg") + side)), 0.01f);
        }
    };
    expectSeated();

    Pedal("Accelerator")->SetHeld(true);
    RunSeconds(1.5);
    ASSERT_NE(animator->controller, nullptr);
    EXPECT_EQ(animator->controller->name, "WheelChairSitAnimatorController");
    // Positive is a lean forwards under throttle; braking below has to take it past zero to the
    // other side.
    EXPECT_GT(pose->Lean(), 10.0f);
    EXPECT_NEAR(Pitch(spine), pose->Lean(), 0.01f) << "the upper body leans into the throttle";
    expectSeated();

    Pedal("Accelerator")->SetHeld(false);
    Pedal("Brake")->SetHeld(true);
    RunSeconds(1.5);
    EXPECT_EQ(animator->controller->name, "CartRayrhiSawari#2Controller");
    EXPECT_LT(pose->Lean(), 0.0f);
    EXPECT_NEAR(Pitch(spine), pose->Lean(), 0.01f);
    expectSeated();
}

TEST_F(RiderTest, EveryVehicleSoundStopsOnPauseAndTheEndDialogs) {
    struct Case {
        const char* name;
        std::function<void()> stop;
        std::string_view dialog;
    };
    // The lambdas look up the manager and the button only when called, after the case has loaded
    // its own scene.
    const Case cases[] = {
        {"pause", [] { Tap(paths::PauseButton); }, paths::PauseDialogue},
        {"failure", [] { GameManager::instance.Value()->OnFail(); }, paths::FailDialogue},
        {"completion", [] { GameManager::instance.Value()->OnComplete(); }, paths::CompleteDialogue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loads the scene afresh, so a dialog or a stopped sound from the case before does not
        // carry over.
        DriveQuadBike();
        // The skid sound is muted while its object is on, so stopping is judged below by the
        // object's switch and not by mute.
        EXPECT_TRUE(vehicle->FindChild("SkidSound")->GetComponent<engine::AudioSource>()->mute);
        EXPECT_TRUE(SoundShown("EngineSound"));
        c.stop();
        EXPECT_TRUE(Shown(c.dialog));
        EXPECT_FALSE(SoundShown("EngineSound"));
        EXPECT_FALSE(SoundShown("SkidSound"));
    }
    // Goes on in the scene the completion case left, where both sound objects are off, so finding
    // them on below shows that they were switched back.
    Tap(paths::PauseButton);
    Tap(paths::ResumeButton);
    EXPECT_TRUE(SoundShown("EngineSound")) << "resume brings them back";
    EXPECT_TRUE(SoundShown("SkidSound"));
}

}  // namespace
