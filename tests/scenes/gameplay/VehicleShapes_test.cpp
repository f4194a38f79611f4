/*
 * Builds vehicles without loading a scene and checks their drawn shape and the motion of their
 * wheels. The shape test gathers the world-space vertices of every display vehicle and holds their
 * bounds against the tuning preset of the same number. The wheel tests put vehicle 1 on a flat
 * floor, run the physics and compare the drawn wheel poses with the controller's simulation. Those
 * tests depend on order: the vehicle settles first, then is driven, and is steered last.
 */
#include <gtest/gtest.h>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/render/Rendering.h"
#include "game/core/Numbering.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleTuning.h"
#include "scenes/gameplay/Vehicles.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Vector3;
namespace gameplay = scenes::gameplay_scene;

namespace {

// low starts at the largest float and high at its negative, so the first vertex replaces both. If
// nothing is drawn, low stays above high.
struct Drawn {
    Vector3 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::max()};
    // Computed from low, which must stay declared before it: members are initialised in the order
    // of their declaration.
    Vector3 high{-low.x, -low.y, -low.z};
    size_t triangles = 0;
    std::set<std::string> parts;
};

// Every vertex the renderers under `root` draw, in world space.
void Gather(const GameObject& root, Drawn& drawn) {
    if (auto* renderer = root.GetComponent<engine::Renderer>(); renderer != nullptr && renderer->mesh) {
        drawn.triangles += renderer->mesh->TriangleCount();
        drawn.parts.insert(root.name());
        for (const Vector3& v : renderer->mesh->vertices) {
            const Vector3 p = root.transform().TransformPoint(v);
            drawn.low = {std::min(drawn.low.x, p.x), std::min(drawn.low.y, p.y), std::min(drawn.low.z, p.z)};
            drawn.high = {std::max(drawn.high.x, p.x), std::max(drawn.high.y, p.y),
                          std::max(drawn.high.z, p.z)};
        }
    }
    // Children are visited even when this object draws nothing, so an empty parent does not hide
    // the parts below it.
    for (size_t i = 0; i < root.ChildCount(); ++i)
        Gather(*root.Child(i), drawn);
}

class VehicleShapesTest : public EngineTest {};

TEST_F(VehicleShapesTest, EachVehicleStandsOnItsWheelsWithItsOwnShape) {
    std::vector<Drawn> shapes(core::VehicleCount);
    Build([&] {
        // Vehicle n goes into slot n - 1. Each is built at the origin, so its world-space bounds
        // can be compared with the wheel offsets of the tuning.
        for (int number = 1; number <= core::VehicleCount; ++number)
            Gather(*gameplay::BuildDisplayVehicle(nullptr, number, {0, 0, 0}, 0), shapes[number - 1]);
    });
    std::set<std::string> silhouettes;
    for (int number = 1; number <= core::VehicleCount; ++number) {
        SCOPED_TRACE(gameplay::VehicleTitle(number));
        const Drawn& drawn = shapes[number - 1];
        const auto tuning = *platform::vehicle::PresetTuning(number);
        const auto& wheel = tuning.wheels.front().connection;
        // Tyres touch the ground the display stands on; the body covers the wheel base and track.
        EXPECT_NEAR(drawn.low.y, 0, 0.02f);
        EXPECT_GE(drawn.high.x, std::abs(wheel.x()));
        // Front z minus rear z is the wheel base, and a radius at either end adds one diameter.
        // Wheels at 1.4 and -1.3 with a radius of 0.4 would ask for more than 2.7 + 0.8 = 3.5.
        EXPECT_GT(drawn.high.z - drawn.low.z,
                  wheel.z() - tuning.wheels.back().connection.z() + 2 * tuning.wheelRadius);
        EXPECT_LT(drawn.triangles, 3000u);
        for (const char* part : {"Body", "Tyre", "Hub", "Trim"})
            EXPECT_TRUE(drawn.parts.contains(part)) << part;
        char silhouette[64];
        // Sizes are rounded to a tenth, so lengths of 1.82 and 1.84 both print as 1.8; such
        // vehicles must then differ in another size or in their triangle count.
        std::snprintf(silhouette, sizeof silhouette, "%.1f %.1f %.1f %zu", drawn.high.x - drawn.low.x,
                      drawn.high.y - drawn.low.y, drawn.high.z - drawn.low.z, drawn.triangles);
        silhouettes.insert(silhouette);
    }
    // The set drops repeats, so a smaller size means that two vehicles share a silhouette.
    EXPECT_EQ(silhouettes.size(), static_cast<size_t>(core::VehicleCount));
}

// A flat floor, as tracks are built, and vehicle 1 shown on it.
class WheelPosesTest : public EngineTest {
  protected:
    void SetUp() override {
        Build([&] {
            auto mesh = std::make_shared<engine::Mesh>();
            mesh->vertices = {{-300, 0, -300}, {300, 0, -300}, {300, 0, 300}, {-300, 0, 300}};
            // Both triangles are wound to face up. For 0, 2, 1 the edges (600, 0, 600) and (600,
            // 0, 0) have a cross product along +y.
            mesh->indices = {0, 2, 1, 0, 3, 2};
            GameObject::Create("Floor")->AddComponent<engine::MeshCollider>()->mesh = mesh;
            vehicle = gameplay::BuildConfiguredVehicle(nullptr, 1);
            // The position is set before the vehicle is switched on; each test then runs for a
            // second or more so that it can settle on the floor.
            vehicle->transform().SetPosition({0, 1.2f, 0});
            vehicle->SetActive(true);
        });
        tuning = *platform::vehicle::PresetTuning(1);
    }
    GameObject* Wheel(int n) { return vehicle->FindChild("Model")->FindChild("Wheel_" + std::to_string(n)); }
    // How far the tyre has turned about its axle, forwards positive, in radians.
    float Roll(int n) {
        // A quarter turn forwards carries up, (0, 1, 0), to (0, 0, 1), which reads as pi/2.
        // Results stay within -pi to pi, so a difference of two readings may need unwrapping.
        const Vector3 top = Wheel(n)->FindChild("Tyre")->transform().LocalRotation() * Vector3::Up();
        return std::atan2(top.z, top.y);
    }
    platform::vehicle::VehicleController* Controller() {
        return vehicle->GetComponent<platform::vehicle::VehicleController>();
    }

    GameObject* vehicle = nullptr;
    platform::vehicle::VehicleTuning tuning;
};

TEST_F(WheelPosesTest, TheBodyRidesOnTheSuspension) {
    RunSeconds(2);
    // The height of a wheel hanging with its spring at full length: a connection at 0.5 and a rest
    // length of 0.3 would give 0.2.
    const float rest = tuning.wheels.front().connection.y() - tuning.suspensionRestLength;
    const float travel = tuning.suspensionTravel;
    for (int n = 1; n <= 4; ++n) {
        // Settled under its weight, each wheel sits higher under the body than its unloaded hang.
        const float y = Wheel(n)->transform().LocalPosition().y;
        EXPECT_GT(y, rest + 0.005f) << n;
        EXPECT_LT(y, rest + travel) << n;
        // Bullet counts wheels from 0, so wheel n is index n - 1. The drawn wheel must hang below
        // its connection point by exactly the simulated length.
        const float length =
            Controller()->Model()->Raycast()->getWheelInfo(n - 1).m_raycastInfo.m_suspensionLength;
        EXPECT_NEAR(y, tuning.wheels[n - 1].connection.y() - length, 1e-4f) << n;
    }
}

TEST_F(WheelPosesTest, WheelsRollWithTheSpeedAndTheFrontOnesSteer) {
    RunSeconds(1);
    runtime().input().SetAxis(platform::vehicle::kThrottleAxis, 1);
    RunSeconds(1.5);
    const float before = Roll(3);
    const float speed = Controller()->Model()->ForwardSpeed();
    // At a standstill the expected turn, and with it the tolerance, would shrink to nothing.
    ASSERT_GT(speed, 3);
    // One frame of one fixed step.
    Step(1, 0.02);
    float turned = Roll(3) - before;
    // Passing pi makes the reading jump to -pi: from 3.1 to -3.1 the difference is -6.2, and
    // adding a full turn gives about 0.08.
    if (turned < -std::numbers::pi_v<float>)
        turned += 2 * std::numbers::pi_v<float>;
    // Forwards at the speed over the ground, within the wheel's slip.
    const float expected = speed * 0.02f / tuning.wheelRadius;
    // A wheel rolling without slip turns by distance over radius. At 10 m/s and a radius of 0.4 m,
    // one step covers 0.2 m and turns it 0.5 radians, so 0.35 to 0.65 would pass.
    EXPECT_NEAR(turned, expected, 0.3f * expected);

    runtime().input().SetAxis(platform::vehicle::kSteerAxis, 1);
    RunSeconds(0.5);
    for (int n : {1, 2}) {
        // Steering right points the front wheels towards +x, the vehicle's right as the screen shows it.
        EXPECT_GT((Wheel(n)->transform().LocalRotation() * Vector3::Forward()).x, 0.05f) << n;
    }
    // Local rotation leaves out the turning of the vehicle itself, so the rear wheels must still
    // point straight ahead.
    for (int n : {3, 4})
        EXPECT_NEAR((Wheel(n)->transform().LocalRotation() * Vector3::Forward()).x, 0, 1e-4f) << n;
}

}  // namespace
