/*
 * Lets an autopilot drive a simulated car along a path and checks how closely it keeps to the line
 * and the speed, and who is in control before, during and after. The pilot is a component on its
 * own object and acts on the car through its vehicle pointer; SetPath starts it and
 * SetDriving(false) ends it. The player's axes stay available throughout, so the tests can tell
 * which of the two is driving.
 */
#include "platform/vehicle/VehicleAutopilot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "platform/vehicle/VehicleController.h"
#include "support/EngineFixture.h"

using namespace engine;
using platform::vehicle::PathPoint;
using platform::vehicle::VehicleAutopilot;
using platform::vehicle::VehicleController;

namespace {

// Straight along +Z, a left half circle of radius 40 m, then straight back.
std::vector<PathPoint> Hairpin(float speedKmh) {
    std::vector<PathPoint> path{{btVector3(0, 0, 0), speedKmh}};
    // The arc runs round (40, 60) from (0, 60) through (40, 100) to (80, 60), so its first point
    // also ends the opening straight. Neighbouring points are about 7 m apart.
    for (int degrees = 0; degrees <= 180; degrees += 10) {
        const float a = static_cast<float>(degrees) * SIMD_RADS_PER_DEG;
        path.push_back({btVector3(40 - 40 * std::cos(a), 0, 60 + 40 * std::sin(a)), speedKmh});
    }
    path.push_back({btVector3(80, 0, 0), speedKmh});
    return path;
}

// Measures on the ground plane, ignoring height, and takes the nearest of the path's segments. For
// p = (3, 0, 30) and a segment from the origin to (0, 0, 60), t is 0.5 and the distance 3.
// Consecutive points must differ in x or z, because the squared segment length is the divisor; a
// path with fewer than two points gives 1e9.
float DistanceToPath(const std::vector<PathPoint>& path, Vector3 p) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vector3 a{path[i].position.x(), 0, path[i].position.z()};
        const Vector3 b{path[i + 1].position.x(), 0, path[i + 1].position.z()};
        const Vector3 flat{p.x, 0, p.z};
        const float t = std::clamp(Vector3::Dot(flat - a, b - a) / Vector3::Dot(b - a, b - a), 0.0f, 1.0f);
        best = std::min(best, (flat - Vector3::Lerp(a, b, t)).Length());
    }
    return best;
}

class VehicleAutopilotTest : public EngineTest {
  protected:
    VehicleAutopilotTest() {
        Build([&] {
            auto mesh = std::make_shared<Mesh>();
            mesh->vertices = {{-200, 0, -200}, {200, 0, -200}, {200, 0, 200}, {-200, 0, 200}};
            mesh->indices = {0, 2, 1, 0, 3, 2};
            GameObject::Create("Track")->AddComponent<MeshCollider>()->mesh = mesh;
            // Before the car in scene order, so its inputs reach the car in the same physics step.
            pilot = GameObject::Create("Driver")->AddComponent<VehicleAutopilot>();
            GameObject* root = GameObject::Create("Car");
            root->transform().SetPosition({0, 1, 0});
            car = root->AddComponent<VehicleController>();
            // The preset is dereferenced unchecked, so number 1 has to exist.
            car->tuning = *platform::vehicle::PresetTuning(1);
            GameObject::Create("Body", root)->AddComponent<BoxCollider>()->size = {1.8f, 1.2f, 4.0f};
            pilot->vehicle = car;
        });
    }

    VehicleAutopilot* pilot = nullptr;
    VehicleController* car = nullptr;
};

TEST_F(VehicleAutopilotTest, DrivesTheVehicleRoundACurvedPathToTheEndAndStops) {
    const std::vector<PathPoint> path = Hairpin(50);
    ASSERT_TRUE(pilot->SetPath(path));
    runtime().input().SetAxis(platform::vehicle::kThrottleAxis, 0);  // the player's axes are not read
    float worstOffset = 0;
    float worstSpeedError = 0;
    // The condition doubles as a probe that records the worst errors while the car drives. The
    // path is about 246 m long, some 18 s at 50 km/h, so the limit of 40 s leaves ample time for
    // the run-up.
    ASSERT_TRUE(headless().StepUntil(
        [&] {
            const Vector3 at = car->transform().Position();
            worstOffset = std::max(worstOffset, DistanceToPath(path, at));
            // This also leaves out the last 30 m of the way back, where z drops below 30 again.
            if (at.z > 30)  // past the run-up
                worstSpeedError = std::max(worstSpeedError, std::abs(car->Speed() - 50));
            return pilot->Finished();
        },
        40));
    EXPECT_LT(worstOffset, 1.5f);
    EXPECT_LT(worstSpeedError, 5);
    EXPECT_NEAR(car->transform().Position().x, 80, 2);
    // Reaching the end is not yet standing still: the pilot has to bring the car to rest after it
    // reports that it has finished.
    RunSeconds(5);
    EXPECT_LT(car->Speed(), 1);
}

TEST_F(VehicleAutopilotTest, AOnePointPathIsRefusedWithOneErrorAndLeavesThePlayerDriving) {
    EXPECT_FALSE(pilot->SetPath({PathPoint{btVector3(0, 0, 50), 60}}));
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{"Autopilot path has 1 point(s); it needs at least 2"});
    runtime().input().SetAxis(platform::vehicle::kThrottleAxis, 1);
    // Running on after the refusal shows that the player still drives and that the error is not
    // repeated while steps go by.
    RunSeconds(3);
    EXPECT_FALSE(car->autopilotDriving());
    EXPECT_FALSE(pilot->Finished());
    EXPECT_GT(car->Speed(), 20);
    EXPECT_EQ(ErrorLines().size(), 1u);
}

TEST_F(VehicleAutopilotTest, SwitchedOffItHandsTheVehicleBackToThePlayer) {
    ASSERT_TRUE(pilot->SetPath(Hairpin(50)));
    RunSeconds(2);
    EXPECT_TRUE(car->autopilotDriving());
    // At about 50 km/h, 2 s cover no more than some 28 m, so the car is still on the opening
    // straight. Control changes hands in the call itself, before another step runs.
    pilot->SetDriving(false);
    EXPECT_FALSE(car->autopilotDriving());
    runtime().input().SetAxis(platform::vehicle::kThrottleAxis, 1);
    runtime().input().SetAxis(platform::vehicle::kSteerAxis, -1);
    RunSeconds(2);
    EXPECT_LT(car->transform().Position().x, -3)
        << "turned left by the player, away from the path's turn towards +x (right on screen)";
}

}  // namespace
