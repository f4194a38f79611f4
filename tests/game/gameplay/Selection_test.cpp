/*
 * Covers the step from choosing a vehicle on foot to driving it: placement on the level's ramp,
 * the release with or without a countdown, the ramp barriers, the start fader and the lock pop-up.
 * Play saves the level, builds the scene, names a vehicle and confirms it, all without stepping a
 * frame afterwards, so checks made straight after it see what the button did by itself. Delayed
 * effects are then checked just before and just after the moment they are due. A vehicle number
 * that the scene lacks must leave the player on foot.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameplayScene.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleTuning.h"

using engine::GameObject;
using engine::Vector3;
using gameplay_test::EventTexts;
namespace keys = core::keys;

namespace {

float Yaw(const GameObject& object) {
    return object.transform().LocalEulerAngles().y;
}

unsigned Constraints(const GameObject& vehicle) {
    return vehicle.GetComponent<engine::Rigidbody>()->constraints();
}

class SelectionTest : public GameplayTest {
  protected:
    // The level is saved before the scene is built, and customize runs during the build, so
    // whatever it changes is in place before the vehicle is chosen.
    void Play(int level, int vehicle, const std::function<void(GameplayScene&)>& customize = {}) {
        SetKey(keys::selected_level_is, level);
        BuildLevel(customize);
        manager().InVehicleArea(vehicle);
        manager().onSelectVehiclesBtn();
    }
};

TEST_F(SelectionTest, PlayPutsTheChosenVehicleOnTheLevelsRampAndReleasesIt) {
    Play(27, 2);
    GameObject& vehicle = *scene.Vehicle(2);

    EXPECT_EQ(GameManager::VehicleNum.Value(), 2);
    EXPECT_EQ(Key(keys::previous_vehicle_number), 2);
    EXPECT_EQ(Key(keys::FirstTimePlay), 1);
    EXPECT_EQ(EventTexts().back(), "Mode Career Level 27 Start");

    // Level 27 is played on ramp 7, facing along its start point.
    EXPECT_TRUE(vehicle.activeSelf());
    EXPECT_EQ(manager().currentVehicle.Get(), &vehicle);
    EXPECT_EQ(vehicle.transform().Position(), gameplay_test::RampStart(7));
    EXPECT_NEAR(Yaw(vehicle), 35.0f, 1e-3f);
    // The ramp start serves as the first respawn point. The chances are already at 3, so a fall
    // from here is not free until a real checkpoint sets them back to 0.
    EXPECT_TRUE(manager().isCheckpoint);
    EXPECT_EQ(manager().checkpointPosition, gameplay_test::RampStart(7));
    EXPECT_EQ(manager().chance, 3);

    EXPECT_TRUE(scene.traffic->activeSelf());
    EXPECT_FALSE(scene.Dialog("PopUpForLockUnlockDialogue")->activeSelf());
    EXPECT_FALSE(scene.thirdPersonCamera->activeSelf());
    EXPECT_FALSE(scene.selectionRamps->activeSelf());
    // activeSelf reads an object's own flag and ignores its parent, so hiding the parent alone
    // would not pass: each ramp and its second child must be switched off themselves.
    for (size_t i = 0; i < scene.selectionRamps->ChildCount(); ++i) {
        EXPECT_FALSE(scene.selectionRamps->Child(i)->activeSelf());
        EXPECT_FALSE(scene.selectionRamps->Child(i)->Child(1)->activeSelf());
    }

    // Level number 0 in the career: released at once.
    EXPECT_TRUE(runtime().log().Contains("Car chaliiiii_--------------------"));
    EXPECT_TRUE(scene.vehicleControls->activeSelf());
    EXPECT_TRUE(scene.vehicleCamera->activeSelf());
    EXPECT_FALSE(vehicle.Child(0)->activeSelf());
    EXPECT_EQ(Constraints(vehicle), engine::kFreezeNone);
    EXPECT_TRUE(scene.fader->activeSelf());
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

TEST_F(SelectionTest, WithALevelNumberTheVehicleWaitsForTheCountdown) {
    // A level number other than 0 takes the waiting path. It is set during the build because the
    // choice follows at once.
    Play(4, 1, [](GameplayScene& s) { s.manager->level_number = 4; });
    GameObject& vehicle = *scene.Vehicle(1);
    EXPECT_TRUE(vehicle.Child(0)->activeSelf());
    // The vehicle is held by its frozen z position until the release clears every constraint.
    EXPECT_EQ(Constraints(vehicle), engine::kFreezePositionZ);
    EXPECT_FALSE(scene.vehicleCamera->activeSelf());

    // The countdown is due 1 s after Play and the release at 5 s. The checks fall at 0.95, 1.05,
    // 4.95 and 5.05 s, on both sides of each moment.
    RunSeconds(0.95);
    EXPECT_FALSE(scene.countdown321->activeSelf());
    RunSeconds(0.1);
    EXPECT_TRUE(scene.countdown321->activeSelf());
    RunSeconds(3.9);  // 4.95 s after Play
    EXPECT_FALSE(scene.vehicleControls->activeSelf());
    RunSeconds(0.1);
    EXPECT_TRUE(scene.vehicleControls->activeSelf());
    EXPECT_FALSE(vehicle.Child(0)->activeSelf());
    EXPECT_EQ(Constraints(vehicle), engine::kFreezeNone);
    EXPECT_TRUE(scene.vehicleCamera->activeSelf());
}

TEST_F(SelectionTest, ARampAreaSwingsItsBarrierOpenOverThreeSeconds) {
    Play(1, 1);
    // Long enough for the fader of the start to finish, so that seeing it active again can only
    // come from the ramp area.
    RunSeconds(2);
    ASSERT_FALSE(scene.fader->activeSelf());
    GameObject* barrier = GameObject::Create("Barrier");
    // Ramp 9 is not the ramp of level 1, so a respawn point that moved to the entered ramp would
    // be noticed. The two vectors are the barrier's first and last angles.
    manager().InRampArea(9, barrier, {0, 0, 0}, {0, 90, 0});
    EXPECT_NEAR(Yaw(*barrier), 0.0f, 1e-3f);
    // Each entry runs the release again; the level's ramp stays the respawn point.
    EXPECT_TRUE(scene.fader->activeSelf());
    EXPECT_EQ(manager().checkpointPosition, gameplay_test::RampStart(1));

    // Half of the three seconds gives half of the turn, 45 of 90 degrees.
    RunSeconds(1.5);
    EXPECT_NEAR(Yaw(*barrier), 45.0f, 0.01f);
    RunSeconds(1.5);
    EXPECT_NEAR(Yaw(*barrier), 90.0f, 0.01f);
    // More time must not carry the barrier past its final angle.
    RunSeconds(0.5);
    EXPECT_NEAR(Yaw(*barrier), 90.0f, 1e-4f);
}

TEST_F(SelectionTest, ARampAreaWithoutABarrierOnlyReleasesTheVehicle) {
    Play(1, 1);
    manager().InRampArea(1, nullptr, {0, 0, 0}, {0, 90, 0});
    RunSeconds(1);
    EXPECT_TRUE(scene.vehicleControls->activeSelf());
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

TEST_F(SelectionTest, TheFaderHoldsBlackForTheStartDelayThenClearsInTenSteps) {
    BuildLevel();
    auto* image = scene.fader->GetComponent<engine::Image>();
    // Made white first, so the black seen after activation must have been set by the fader.
    image->color = engine::Color::White();
    scene.fader->SetActive(true);
    EXPECT_EQ(image->color, engine::Color::Black());

    // Frames of 5 ms: one fade step every other frame.
    Step(199, 0.005);
    // 199 frames of 5 ms make 0.995 s, just short of the one second during which the screen stays
    // black.
    EXPECT_EQ(image->color.a, 1.0f);
    std::set<float> alphas;
    // Ten steps at one every 10 ms take about 20 frames; the limit of 40 leaves room and still
    // ends the loop if the fader never switches off.
    for (int frame = 0; frame < 40 && scene.fader->activeSelf(); ++frame) {
        Step(1, 0.005);
        alphas.insert(image->color.a);
    }
    EXPECT_FALSE(scene.fader->activeSelf());
    // The starting value may have been collected before the first step, so it is removed and only
    // the values of the fade itself are counted.
    alphas.erase(1.0f);
    EXPECT_EQ(alphas.size(), 10u);
    // The set is sorted, so its first entry is the lowest alpha. Ten float subtractions need not
    // land exactly on 0, hence at most 0 instead of equal.
    EXPECT_LE(*alphas.begin(), 0.0f);
}

// Nothing to hand over to: no camera on an empty spot, the walker keeps walking.
TEST_F(SelectionTest, AMissingVehicleIsOneErrorAndThePlayerStaysOnFoot) {
    // The scene has no vehicle 7.
    Play(2, 7);
    EXPECT_EQ(ErrorLines().size(), 1u);
    EXPECT_EQ(manager().currentVehicle.Get(), nullptr);
    EXPECT_FALSE(manager().isCheckpoint);
    EXPECT_TRUE(manager().ThirdPersonCharacter->activeSelf());
    EXPECT_TRUE(scene.thirdPersonCamera->activeSelf());
    EXPECT_FALSE(scene.vehicleCamera->activeSelf());
    EXPECT_FALSE(scene.vehicleControls->activeSelf());
    EXPECT_FALSE(scene.traffic->activeSelf());
    // The start of the level is not reported either; the only event is the one from the selection.
    EXPECT_EQ(EventTexts(), std::vector<std::string>{"Vehicle Selection"});
}

TEST_F(SelectionTest, PopUpButtons) {
    BuildLevel();
    GameObject* popUp = scene.Dialog("PopUpForLockUnlockDialogue");
    popUp->SetActive(true);
    manager().ChangingPopUpDialogueRect();
    auto* rect = popUp->GetComponent<engine::RectTransform>();
    // Pivot and both anchors at (0.5, 0) fix the pop-up to the middle of its parent's lower edge.
    EXPECT_EQ(rect->pivot, engine::Vector2(0.5f, 0.0f));
    EXPECT_EQ(rect->anchorMin, engine::Vector2(0.5f, 0.0f));
    EXPECT_EQ(rect->anchorMax, engine::Vector2(0.5f, 0.0f));
    manager().onUnlockVehicleBtn();
    EXPECT_TRUE(popUp->activeSelf());
    manager().CrossBtnPopUpForLockUnlockDg();
    EXPECT_FALSE(popUp->activeSelf());
}

// With the vehicle package's own controller and camera.
TEST_F(SelectionTest, TheVehicleCameraFollowsTheChosenVehicle) {
    platform::vehicle::VehicleController* car = nullptr;
    platform::vehicle::FollowCamera* camera = nullptr;
    // The lambda runs inside Play, before the vehicle is chosen, so car and camera are set by the
    // time the checks use them.
    Play(3, 1, [&](GameplayScene& s) {
        auto floor = std::make_shared<engine::Mesh>();
        floor->vertices = {{-200, 0, -200}, {200, 0, -200}, {200, 0, 200}, {-200, 0, 200}};
        // Two triangles form a floor of 400 by 400 at height 0. In each, the cross product of the
        // edges from vertex 0 points up, so both face the vehicle.
        floor->indices = {0, 2, 1, 0, 3, 2};
        GameObject::Create("Floor")->AddComponent<engine::MeshCollider>()->mesh = floor;

        GameObject* vehicle = s.Vehicle(1);
        vehicle->SetTag("Player_Vehicle");
        vehicle->GetComponent<engine::Rigidbody>()->SetUseGravity(true);
        car = vehicle->AddComponent<platform::vehicle::VehicleController>();
        car->tuning = *platform::vehicle::PresetTuning(1);
        GameObject* body = GameObject::Create("Body", vehicle);
        body->SetTag("Player");
        body->AddComponent<engine::BoxCollider>()->size = {1.8f, 1.2f, 4.0f};
        camera = s.vehicleCamera->AddComponent<platform::vehicle::FollowCamera>();
    });
    // Checked before any frame is stepped: the choice itself hands the camera its target.
    EXPECT_EQ(camera->targetCar(), car);
    EXPECT_EQ(manager().activePlayer.Get(), scene.Vehicle(1));
    EXPECT_EQ(scene.Vehicle(1)->transform().Position(), gameplay_test::RampStart(3));
    RunSeconds(1);
    EXPECT_FALSE(car->isKinematic());
}

}  // namespace
