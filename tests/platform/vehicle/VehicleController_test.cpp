/*
 * Tests the vehicle component inside a running scene: input axes go in, and transforms, triggers,
 * hook calls and the state of the physics body come out. Floor and Vehicle assemble the usual
 * scene and are called from within Build. The tests then hold axes, let time pass and read the
 * car, partly through the component and partly through the model or native body beneath it. Hooks
 * are set before Build, so calls made while the scene comes up are caught too.
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Rendering.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "support/EngineFixture.h"

using namespace engine;
using platform::vehicle::FollowCamera;
using platform::vehicle::VehicleController;
using platform::vehicle::VehicleHooks;

namespace {

// Outlives a single test, so the fixture clears it before each one.
std::vector<std::string> triggers;

class TriggerLog : public Component {
  public:
    void OnTriggerEnter(Collider& other) override {
        // The left name is the listener and the right one the object that owns the other collider,
        // which may be a child such as Body.
        triggers.push_back(gameObject()->name() + "<-" + other.gameObject()->name());
    }
};

// A flat drivable floor as a triangle mesh, as tracks are built.
void Floor() {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-200, 0, -200}, {200, 0, -200}, {200, 0, 200}, {-200, 0, 200}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    GameObject::Create("Floor")->AddComponent<MeshCollider>()->mesh = mesh;
}

// The collider sits on a child with a tag of its own while the controller sits on the root, so
// tests can tell which of the two objects a trigger reports. Call it from within Build.
VehicleController* Vehicle(Vector3 at) {
    GameObject* root = GameObject::Create("Car");
    root->SetTag("Player_Vehicle");
    root->transform().SetPosition(at);
    auto* controller = root->AddComponent<VehicleController>();
    controller->tuning = *platform::vehicle::PresetTuning(1);
    GameObject* body = GameObject::Create("Body", root);
    body->SetTag("Player");
    body->AddComponent<BoxCollider>()->size = {1.8f, 1.2f, 4.0f};
    return controller;
}

class VehicleControllerTest : public EngineTest {
  protected:
    VehicleControllerTest() { triggers.clear(); }
};

TEST_F(VehicleControllerTest, PlayerAxesDriveItAndTheObjectFollowsTheBody) {
    std::vector<std::string> speeds;
    VehicleHooks::Current().speedText = [&](engine::GameObject&, const std::string& text) {
        speeds.push_back(text);
    };
    VehicleController* car = nullptr;
    Build([&] {
        Floor();
        car = Vehicle({0, 1, 0});
    });
    runtime().input().SetAxis(platform::vehicle::kThrottleAxis, 1);
    RunSeconds(4);
    EXPECT_GT(car->Speed(), 40);
    EXPECT_GT(car->transform().Position().z, 20);
    // The last text sent to the hook must match the present speed, so the display cannot lag
    // behind the car.
    EXPECT_EQ(speeds.back(), car->SpeedText());
}

TEST_F(VehicleControllerTest, WithoutControlThePlayerAxesAreIgnored) {
    VehicleController* car = nullptr;
    Build([&] {
        Floor();
        car = Vehicle({0, 1, 0});
    });
    // The axis is set after control is taken away and stays at 1, so only the controller's refusal
    // keeps the car from driving off.
    car->SetCanControl(false);
    runtime().input().SetAxis(platform::vehicle::kThrottleAxis, 1);
    RunSeconds(2);
    EXPECT_LT(car->Speed(), 1);
}

TEST_F(VehicleControllerTest, ActivationIsReportedAndAHiddenVehicleLeavesTheWorld) {
    int activations = 0;
    VehicleHooks::Current().controllerActivated = [&](GameObject& object) {
        EXPECT_EQ(object.name(), "Car");
        ++activations;
    };
    VehicleController* car = nullptr;
    Build([&] {
        Floor();
        car = Vehicle({0, 1, 0});
        // Switched off before Build ends, the car never becomes active: no activation is reported
        // and no model exists yet.
        car->gameObject()->SetActive(false);
    });
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(car->Model(), nullptr);
    // Moved while it has no body. On activation the model has to be built at the transform's
    // present place, x = 10, and not where the object was created.
    car->transform().SetPosition({10, 1, 0});
    car->gameObject()->SetActive(true);
    EXPECT_EQ(activations, 1);
    ASSERT_NE(car->Model(), nullptr);
    EXPECT_NEAR(car->Model()->Position().x(), 10, 1e-4);
    // Stepping on checks the other direction: the transform follows the body and must not jump
    // back to x = 0.
    RunSeconds(1);
    EXPECT_NEAR(car->transform().Position().x, 10, 0.05);
}

TEST_F(VehicleControllerTest, ItsTaggedBodyTripsTriggersAndItsRootHearsOfThem) {
    Build([&] {
        Floor();
        GameObject* gate = GameObject::Create("Gate");
        gate->transform().SetPosition({0, 1, 15});
        auto* box = gate->AddComponent<BoxCollider>();
        box->isTrigger = true;
        // The gate is 1 deep and spans z 14.5 to 15.5, across the car's straight path from z = 0.
        box->size = {10, 4, 1};
        gate->AddComponent<TriggerLog>();
        Vehicle({0, 1, 0})->gameObject()->AddComponent<TriggerLog>();
    });
    runtime().input().SetAxis(platform::vehicle::kThrottleAxis, 1);
    RunSeconds(4);
    // One entry for each side, the gate's first. The gate sees the child that owns the collider,
    // while the root is told although it has no collider itself.
    EXPECT_EQ(triggers, (std::vector<std::string>{"Gate<-Body", "Car<-Gate"}));
}

TEST_F(VehicleControllerTest, TeleportPlacesItAtRestAndKinematicHoldsIt) {
    std::string shown;
    VehicleHooks::Current().speedText = [&](engine::GameObject&, const std::string& text) { shown = text; };
    VehicleController* car = nullptr;
    Build([&] {
        Floor();
        car = Vehicle({0, 1, 0});
    });
    runtime().input().SetAxis(platform::vehicle::kThrottleAxis, 1);
    RunSeconds(2);
    // The throttle axis stays at 1 from here on, so the car keeps its place only because it is
    // kinematic.
    car->Teleport({50, 1, 50}, Quaternion::Euler(0, 90, 0));
    EXPECT_LT(car->Speed(), 0.01f);
    // Before any step: the game may be frozen behind a dialog.
    EXPECT_EQ(shown, "0 KM/H");
    car->SetKinematic(true);
    RunSeconds(1);
    EXPECT_NEAR(car->transform().Position().x, 50, 1e-3);
    EXPECT_NEAR(car->transform().Position().z, 50, 1e-3);
}

// Nothing else rights a car left on its roof or side on the road: it would lie there for good.
TEST_F(VehicleControllerTest, ACarLeftOverturnedRightsItselfAfterAMoment) {
    for (const Quaternion lying : {Quaternion::Euler(0, 0, 180), Quaternion::Euler(0, 0, 90)}) {
        VehicleController* car = nullptr;
        Build([&] {
            Floor();
            car = Vehicle({0, 1, 0});
        });
        // Dropped from 2.5 up so that it comes to lie on its roof or side by itself.
        car->Teleport({0, 2.5f, 0}, lying);
        runtime().input().SetAxis(platform::vehicle::kThrottleAxis, 1);
        // The throttle is held throughout, so within these 5 s the car must land, be righted and
        // pick up speed again. An up vector with y above 0.9 means a tilt of less than about 26
        // degrees.
        RunSeconds(5);
        EXPECT_FALSE(car->Model()->Overturned());
        EXPECT_GT(car->Model()->Up().y(), 0.9f);
        EXPECT_GT(car->Speed(), 10);
    }
}

TEST_F(VehicleControllerTest, FollowCameraSitsBehindItsTargetAndSetsTheLensFieldOfView) {
    VehicleController* car = nullptr;
    FollowCamera* camera = nullptr;
    Build([&] {
        Floor();
        car = Vehicle({0, 1, 0});
        GameObject* rig = GameObject::Create("VehicleCamera");
        camera = rig->AddComponent<FollowCamera>();
        // The lens sits two levels below the rig, so the follow camera has to find it further down
        // than its direct children.
        GameObject::Create("Lens", GameObject::Create("Pivot", rig))->AddComponent<Camera>();
    });
    camera->SetTargetCar(car);
    RunSeconds(1);
    Vector3 offset = camera->transform().Position() - car->transform().Position();
    EXPECT_LT(offset.z, -3);  // behind (the car faces +Z)
    EXPECT_GT(offset.y, 1);   // and above
    camera->nitroView = true;
    // No step has run since nitroView was set, so this is still the ordinary field of view.
    float before = camera->Lens()->fieldOfView;
    RunSeconds(2);
    EXPECT_GT(camera->Lens()->fieldOfView, before + 20);
}

}  // namespace

// Brake zones scale the mass and drag of the vehicle's body: the chassis must feel it.
TEST_F(VehicleControllerTest, MassAndDragWrittenOnItsBodyReachTheChassis) {
    VehicleController* car = nullptr;
    Build([&] {
        Floor();
        car = Vehicle({0, 1, 0});
    });
    auto* body = car->GetComponent<Rigidbody>();
    // Bullet stores the inverse of the mass, hence the reciprocal here and below.
    const float chassisMass = 1.0f / body->NativeBody()->getInvMass();
    EXPECT_FLOAT_EQ(body->mass(), chassisMass);

    body->SetMass(body->mass() * 2);
    body->SetDrag(3);
    // The new values are checked on the native body after some steps have run. Bullet's damping is
    // the share of velocity lost in a second and lies between 0 and 1, so a drag of 3 cannot be
    // copied as it is; exponential decay at that rate would lose 1 - e^-3 = 0.95.
    RunSeconds(0.1);
    EXPECT_FLOAT_EQ(1.0f / body->NativeBody()->getInvMass(), 2 * chassisMass);
    EXPECT_GT(body->NativeBody()->getLinearDamping(), 0.9f);

    // Going back must be exact, as a leftover factor would add up over repeated zones.
    body->SetMass(chassisMass);
    body->SetDrag(0);
    RunSeconds(0.1);
    EXPECT_FLOAT_EQ(1.0f / body->NativeBody()->getInvMass(), chassisMass);
    EXPECT_FLOAT_EQ(body->NativeBody()->getLinearDamping(), 0.0f);
}

// A steering key held at 40 km/h: the steering eases in over most of a second instead of jumping to full
// lock (which turned the car 81 degrees in that second), turns the way the screen shows as left, and
// comes back when the key is let go.
TEST_F(VehicleControllerTest, AHeldSteeringKeyEasesInAndOutInsteadOfJumpingToFullLock) {
    VehicleController* car = nullptr;
    Build([&] {
        Floor();
        // Starting at z = -150 leaves 350 m of floor ahead for the run-up.
        car = Vehicle({0, 1, -150});
    });
    InputState& input = runtime().input();
    input.SetAxis(platform::vehicle::kThrottleAxis, 1);
    while (car->Speed() < 40)
        Step();
    // Enough throttle to keep rolling without gaining much speed, which would slow the steering
    // ramp.
    input.SetAxis(platform::vehicle::kThrottleAxis, 0.35f);
    const Vector3 ahead = car->transform().Forward();
    input.SetAxis(platform::vehicle::kSteerAxis, -1);
    RunSeconds(0.2);
    // Full lock takes 0.3 s at a standstill and 1.6 s at 80 km/h. A time midway between them, 0.95
    // s, gives 0.2 / 0.95 = 0.21 here and full lock by the end of the second. The absolute value
    // is taken because the signs differ: the model's steer of 1 turns towards -X, as an axis of -1
    // does here.
    EXPECT_NEAR(std::abs(car->Model()->Steer()), 0.2f, 0.05f) << "a tap steers a little";
    RunSeconds(0.8);
    EXPECT_EQ(std::abs(car->Model()->Steer()), 1);
    const Vector3 now = car->transform().Forward();
    // Rounding can push the dot product just past 1, for which acos gives NaN, hence the clamp.
    // The factor turns radians into degrees.
    const float turned = std::acos(std::clamp(Vector3::Dot(ahead, now), -1.0f, 1.0f)) * 57.2958f;
    EXPECT_GT(turned, 30);
    EXPECT_LT(turned, 65);
    EXPECT_LT(now.x, ahead.x) << "left: towards -x, as the camera shows the left-handed world";
    input.SetAxis(platform::vehicle::kSteerAxis, 0);
    // Steering returns at twice the rate, so about 0.48 s is enough to reach exactly 0.
    RunSeconds(0.6);
    EXPECT_EQ(car->Model()->Steer(), 0);
}
