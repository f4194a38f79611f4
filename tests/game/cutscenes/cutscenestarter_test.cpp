/*
 * Tests the trigger zone that plays a cut-scene, carries the player's vehicle along on the
 * cut-scene car and completes the level when the timeline runs out, and also the component that
 * shows the car for the stored vehicle number. The fixture builds the zone, a hidden cut-scene
 * under the switch object and a vehicle whose body holds the collider. Tests enter the zone by
 * calling OnTriggerEnter, advance time past the timeline and read the dialogs.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefsKeys.h"
#include "game/cutscenes/CutsceneScene.h"
#include "game/cutscenes/cutscenecarenabler.h"
#include "game/cutscenes/cutscenestarter.h"
#include "platform/vehicle/VehicleController.h"

using engine::GameObject;

namespace {

constexpr float kTimeLine = 4;

class CutsceneStarterTest : public CutsceneSceneTest {
  protected:
    void BuildMore() override {
        cutScene = Hidden("EndCutScene", switchObject);
        car = GameObject::Create("CutSceneCar", cutScene);
        car->transform().SetPosition({0, 50, 0});
        zoneObject = GameObject::Create("CutSceneZone");
        // The tag decides whether the end of the timeline completes the level; one test replaces
        // it to show the difference.
        zoneObject->SetTag("ENDCS");
        zone = zoneObject->AddComponent<cutscenestarter>();
        zone->CutScene = cutScene;
        zone->CutSceneCar = car;
        zone->TimeLineTime = kTimeLine;

        vehicles = GameObject::Create("ConfiguredVehicles");
        vehicle = GameObject::Create("Vehicle_01", vehicles);
        controller = vehicle->AddComponent<platform::vehicle::VehicleController>();
        // The collider sits on a child of the vehicle, so the zone has to get from the object it
        // touches to the vehicle above it.
        GameObject* body = GameObject::Create("Body", vehicle);
        body->SetTag("Player");
        player = body->AddComponent<engine::BoxCollider>();
    }

    GameObject* cutScene = nullptr;
    GameObject* car = nullptr;
    GameObject* zoneObject = nullptr;
    cutscenestarter* zone = nullptr;
    GameObject* vehicles = nullptr;
    GameObject* vehicle = nullptr;
    platform::vehicle::VehicleController* controller = nullptr;
    engine::Collider* player = nullptr;
};

TEST_F(CutsceneStarterTest, CarriesTheVehicleItselfThenCompletesTheLevelOnce) {
    zone->OnTriggerEnter(*player);
    EXPECT_TRUE(cutScene->activeSelf());
    EXPECT_EQ(zone->Player.Get(), vehicle);
    EXPECT_EQ(vehicle->Parent(), car);
    EXPECT_EQ(player->gameObject()->Parent(), vehicle);  // the collider stays on the vehicle's body
    EXPECT_TRUE(controller->isKinematic());
    // It rides along with the car.
    car->transform().SetPosition({0, 60, 0});
    // The vehicle kept its world height of 0 when it was attached to the car at 50, so raising the
    // car by 10 to 60 raises the vehicle to 10.
    EXPECT_FLOAT_EQ(vehicle->transform().Position().y, 10);

    // The timeline lasts 4 s: 3.9 s is still inside it, 4.1 s is past it.
    RunSeconds(kTimeLine - 0.1);
    EXPECT_FALSE(completeDialog->activeSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(completeDialog->activeSelf());
    EXPECT_TRUE(rewardPanel->activeSelf());
    EXPECT_FALSE(cutScene->activeSelf());

    // Entering again neither replays it nor reopens the reward panel.
    rewardPanel->SetActive(false);
    zone->OnTriggerEnter(*player);
    // This outlasts the timeline, so a replay would have reopened the reward panel by now.
    RunSeconds(kTimeLine + 1);
    EXPECT_FALSE(rewardPanel->activeSelf());
    EXPECT_FALSE(cutScene->activeSelf());
}

TEST_F(CutsceneStarterTest, OnlyAStartOrEndZoneCompletesTheLevel) {
    zoneObject->SetTag("Untagged");
    zone->OnTriggerEnter(*player);
    RunSeconds(kTimeLine + 1);
    // One second past the timeline the cut-scene still shows: under this tag, running out does not
    // end it.
    EXPECT_TRUE(cutScene->activeSelf());
    EXPECT_FALSE(completeDialog->activeSelf());
}

TEST_F(CutsceneStarterTest, WithoutItsCarTheCutScenePlaysAndCompletesAndSaysSoOnce) {
    zone->CutSceneCar = nullptr;
    zone->OnTriggerEnter(*player);
    EXPECT_EQ(vehicle->Parent(), vehicles);
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_EQ(ErrorLines()[0],
              "cutscenestarter CutSceneZone: no car to carry the player; the cut-scene plays without it");
    RunSeconds(kTimeLine + 0.1);
    EXPECT_TRUE(completeDialog->activeSelf());
}

TEST_F(CutsceneStarterTest, TheCarEnablerShowsTheChosenVehicleOrSaysItHasNone) {
    std::vector<GameObject*> copies;
    GameObject* cars = Hidden("Cars");
    auto* enabler = cars->AddComponent<cutscenecarenabler>();
    // Copies are stored from index 0 while vehicle numbers start at 1, so number 2 shows
    // copies[1], and an absent number is read as 0 and matches no car.
    for (int number = 1; number <= 3; ++number) {
        copies.push_back(Hidden("Copy" + std::to_string(number), cars));
        enabler->Cars.emplace_back(copies.back());
    }
    cars->SetActive(true);  // "CarNumber" absent
    for (GameObject* copy : copies)
        EXPECT_FALSE(copy->activeSelf());
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_EQ(ErrorLines()[0], "cutscenecarenabler: no cut-scene car for vehicle 0");

    cars->SetActive(false);
    engine::Prefs::SetInt(core::keys::CarNumber, 2);
    cars->SetActive(true);
    EXPECT_TRUE(copies[1]->activeSelf());
    EXPECT_FALSE(copies[0]->activeSelf());
    // The one line is left from the first showing; a number that has a car reports nothing.
    EXPECT_EQ(ErrorLines().size(), 1u);
}

}  // namespace
