/*
 * Checks a zone that brakes a fast vehicle, changes its mass and drags while it is inside, and
 * undoes this when it leaves. The zone finds the vehicle through the game manager's static data,
 * which the fixture fills by hand. Each pass places the car at a point with a given speed and runs
 * one physics step, so entry and exit come from two calls in a row. The flag on the zone tells
 * whether changed values are in force, and the tests follow it through exit, slow passes and
 * hiding.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "game/gameplay/GameManager.h"
#include "game/props/PlayerBrakeZone.h"
#include "game/props/PropScene.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::Vector3;
using platform::vehicle::VehicleController;

namespace {

// The height of 0.6 is half the body's 1.2, so the box rests on the floor. The zone is 20 wide
// around x 100, which leaves x 0 well outside.
constexpr Vector3 Outside{0, 0.6f, 0};
constexpr Vector3 Inside{100, 0.6f, 0};
constexpr float Mass = 1200, Drag = 0.1f, AngularDrag = 0.05f;

// Vehicle 1 of the configured vehicles on a flat floor, and a brake zone away from it. The manager is
// never woken: the zone only reads its vehicles.
class PlayerBrakeZoneTest : public GameTest {
  protected:
    PlayerBrakeZoneTest() {
        Build([&] {
            auto floor = std::make_shared<engine::Mesh>();
            floor->vertices = {{-300, 0, -300}, {300, 0, -300}, {300, 0, 300}, {-300, 0, 300}};
            // Both triangles are wound so that their normals point up, towards the vehicle.
            floor->indices = {0, 2, 1, 0, 3, 2};
            GameObject::Create("Floor")->AddComponent<engine::MeshCollider>()->mesh = floor;

            GameObject* holder = GameObject::Create("ConfiguredVehicles");
            GameObject* manager = GameObject::Create("Manager");
            // Made inactive before the component is added, which is what keeps the manager asleep.
            manager->SetActive(false);
            GameManager* gm = manager->AddComponent<GameManager>();
            gm->ConfiguredVehicles = holder;
            // A sleeping manager does not fill in its statics, so the instance and the vehicle
            // number are set here, before the first step.
            GameManager::instance = engine::Ref<GameManager>(gm);
            GameManager::VehicleNum = 1;

            vehicle = GameObject::Create("Vehicle1", holder);
            vehicle->SetTag("Player_Vehicle");
            vehicle->transform().SetPosition(Outside);
            car = vehicle->AddComponent<VehicleController>();
            car->tuning = *platform::vehicle::PresetTuning(1);
            GameObject* body = GameObject::Create("Body", vehicle);
            body->SetTag("Player");
            body->AddComponent<engine::BoxCollider>()->size = {1.8f, 1.2f, 4.0f};

            zone =
                props_test::TriggerBox("BrakeZone_1", Inside, {20, 6, 20})->AddComponent<PlayerBrakeZone>();
        });
        // The first step comes before the body's values are set, so start-up work in it cannot
        // overwrite them. The body is not added by the fixture but comes with the controller.
        Step();
        Body().SetMass(Mass);
        Body().SetDrag(Drag);
        Body().SetAngularDrag(AngularDrag);
    }

    engine::Rigidbody& Body() { return *vehicle->GetComponent<engine::Rigidbody>(); }
    // Places the vehicle at a speed and runs one physics step, whose trigger events follow it.
    void PassAt(Vector3 at, float kmh) {
        car->Teleport(at, engine::Quaternion::Identity());
        car->SetSpeed(kmh);
        Step(1, 0.02);
    }
    // Compares with the constants from the fixture, so it also notices a restore that multiplies
    // back from the wrong base.
    void ExpectOwnValues() {
        EXPECT_FLOAT_EQ(Body().mass(), Mass);
        EXPECT_FLOAT_EQ(Body().drag(), Drag);
        EXPECT_FLOAT_EQ(Body().angularDrag(), AngularDrag);
    }

    GameObject* vehicle = nullptr;
    VehicleController* car = nullptr;
    PlayerBrakeZone* zone = nullptr;
};

TEST_F(PlayerBrakeZoneTest, AFastVehicleIsBrakedInsideAndGetsItsValuesBackOnExit) {
    // Entering at 300 leaves a tenth of the speed, 30. Mass goes from 1200 to 2400, drag from 0.1
    // to 0.6 and angular drag from 0.05 to 0.3.
    PassAt(Inside, 300);
    EXPECT_NEAR(car->Speed(), 30, 1.5);
    EXPECT_FLOAT_EQ(Body().mass(), 2 * Mass);
    EXPECT_FLOAT_EQ(Body().drag(), 6 * Drag);
    EXPECT_FLOAT_EQ(Body().angularDrag(), 6 * AngularDrag);
    EXPECT_TRUE(zone->is_parameters_change);

    // The exit after braking triples the speed, here from 20 to 60.
    PassAt(Outside, 20);
    ExpectOwnValues();
    EXPECT_NEAR(car->Speed(), 60, 3);
    EXPECT_FALSE(zone->is_parameters_change);
}

TEST_F(PlayerBrakeZoneTest, ASlowPassIsUntouchedAlsoAfterABrakedOne) {
    PassAt(Inside, 300);
    PassAt(Outside, 20);
    // The first slow pass checks that nothing is left over from the braked one, the second that a
    // slow pass leaves no state of its own. A flag still set would turn the exit speed of 20 into
    // 60.
    for (int pass = 0; pass < 2; ++pass) {
        PassAt(Inside, 150);
        EXPECT_NEAR(car->Speed(), 150, 3);
        ExpectOwnValues();
        PassAt(Outside, 20);
        EXPECT_NEAR(car->Speed(), 20, 2) << "the exit of a slow pass keeps the speed";
    }
}

TEST_F(PlayerBrakeZoneTest, AVehicleHiddenInsideGetsItsValuesBack) {
    PassAt(Inside, 300);
    // Hiding the vehicle takes it out of the zone without driving out, so the zone has to notice
    // by itself in the next step and restore the values.
    vehicle->SetActive(false);
    Step();
    ExpectOwnValues();
    EXPECT_FALSE(zone->is_parameters_change);

    vehicle->SetActive(true);
    // The values were already given back, so this later move outside must not be treated as the
    // end of a braked pass.
    PassAt(Outside, 20);
    EXPECT_NEAR(car->Speed(), 20, 2) << "no late exit triples the speed";
}

}  // namespace
