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
#include "scenes/gameplay/RealScenes.h"
#include "scenes/gameplay/ScenePaths.h"

using engine::GameObject;
namespace paths = scenes::gameplay_scene::paths;

namespace {

constexpr int kQuadBike = 9;

class RiderTest : public RealScenesTest {
  protected:
    // In the quad bike at the ramp's start, its controls showing.
    void DriveQuadBike() {
        engine::Prefs::SetInt(core::keys::VehicleNumber(kQuadBike), 1);
        LoadGameplay();
        auto* walker = At(paths::OnFootCharacter)->GetComponent<platform::vehicle::OnFootCharacter>();
        walker->Teleport(At(paths::VehicleArea(kQuadBike))->transform().Position(), 0);
        Step(3);
        Tap(paths::PopUpPlayButton);
        RunSeconds(1);
        vehicle = At(paths::ConfiguredVehicle(kQuadBike));
    }
    platform::vehicle::PedalControl* Pedal(const char* name) {
        return At(std::string("Canvas/HUD/VehicleControls/") + name)
            ->GetComponent<platform::vehicle::PedalControl>();
    }
    bool SoundShown(const char* name) { return vehicle->FindChild(name)->activeSelf(); }

    GameObject* vehicle = nullptr;
};

TEST_F(RiderTest, TheRidersAnimationFollowsThePedals) {
    DriveQuadBike();
    GameObject* rider = vehicle->FindChild("Rider");
    ASSERT_NE(rider, nullptr);
    auto* animator = rider->GetComponent<engine::Animator>();
    auto* pose = rider->GetComponent<RiderPose>();
    // The upper body is one merged mesh on its pivot, so the lean turns it whole.
    EXPECT_NE(rider->FindChild("Hips")->GetComponent<engine::Renderer>(), nullptr);
    EXPECT_FALSE(rider->FindChild("Hips")->FindChild("Chest")->activeSelf());

    Pedal("Accelerator")->SetHeld(true);
    RunSeconds(1.5);
    ASSERT_NE(animator->controller, nullptr);
    EXPECT_EQ(animator->controller->name, "WheelChairSitAnimatorController");
    EXPECT_GT(pose->Lean(), 10.0f);

    Pedal("Accelerator")->SetHeld(false);
    Pedal("Brake")->SetHeld(true);
    RunSeconds(1.5);
    EXPECT_EQ(animator->controller->name, "CartRayrhiSawari#2Controller");
    EXPECT_LT(pose->Lean(), 0.0f);
}

TEST_F(RiderTest, EveryVehicleSoundStopsOnPauseAndTheEndDialogs) {
    struct Case {
        const char* name;
        std::function<void()> stop;
        std::string_view dialog;
    };
    const Case cases[] = {
        {"pause", [] { Tap(paths::PauseButton); }, paths::PauseDialogue},
        {"failure", [] { GameManager::instance.Value()->OnFail(); }, paths::FailDialogue},
        {"completion", [] { GameManager::instance.Value()->OnComplete(); }, paths::CompleteDialogue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriveQuadBike();
        EXPECT_TRUE(vehicle->FindChild("SkidSound")->GetComponent<engine::AudioSource>()->mute);
        EXPECT_TRUE(SoundShown("EngineSound"));
        c.stop();
        EXPECT_TRUE(Shown(c.dialog));
        EXPECT_FALSE(SoundShown("EngineSound"));
        EXPECT_FALSE(SoundShown("SkidSound"));
    }
    Tap(paths::PauseButton);
    Tap(paths::ResumeButton);
    EXPECT_TRUE(SoundShown("EngineSound")) << "resume brings them back";
    EXPECT_TRUE(SoundShown("SkidSound"));
}

}  // namespace
