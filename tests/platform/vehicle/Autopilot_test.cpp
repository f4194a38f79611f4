#include "platform/vehicle/Autopilot.h"

#include "platform/vehicle/VehicleModel.h"
#include "platform/vehicle/VehicleTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform::vehicle {
namespace {

using testing::kStep;
using testing::kUp;
using testing::LogCapture;
using testing::Place;
using testing::TestWorld;
using testing::Uprightness;

// Distance from p to the path's polyline, on the ground plane.
float DistanceToPath(const std::vector<PathPoint>& path, const btVector3& p) {
    const btVector3 flat(p.x(), 0, p.z());
    // Measures to each leg and keeps the shortest, so a car near a corner is measured to whichever
    // leg is closer. With fewer than two points there is no leg and this huge start value comes
    // back.
    float best = 1e9f;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const btVector3 a(path[i].position.x(), 0, path[i].position.z());
        const btVector3 b(path[i + 1].position.x(), 0, path[i + 1].position.z());
        // t is the share of the leg at which p lies alongside it; clamping it measures to the end
        // point when p is past an end. Neighbouring points must differ on the ground, or this
        // divides by zero.
        const float t = std::clamp((flat - a).dot(b - a) / (b - a).length2(), 0.0f, 1.0f);
        best = std::min(best, (flat - a.lerp(b, t)).length());
    }
    return best;
}

// Steps autopilot, car and world until the autopilot finishes or time runs out.
float DriveToEnd(
    TestWorld& world, VehicleModel& car, Autopilot& pilot, float maxSeconds,
    const std::function<void()>& eachStep = [] {}) {
    float seconds = 0;
    // The time limit ends the loop when the pilot cannot finish; callers tell the two apart with
    // Finished(), not from the seconds.
    while (!pilot.Finished() && seconds < maxSeconds) {
        // Pilot before car before world, so that the controls set in a step act in that same step.
        pilot.Step();
        car.Step(kStep);
        world.Step();
        eachStep();
        seconds += kStep;
    }
    return seconds;
}

TEST(Autopilot, FollowsACurvedPathAtItsSpeedAndFinishesAtTheEnd) {
    TestWorld world;
    world.AddPlane();
    // Straight, then a left half circle of radius 40 m, then straight back.
    std::vector<PathPoint> path;
    path.push_back({btVector3(0, 0, 0), 50});
    // The centre is at x 40, z 60: 0 degrees gives (0, 60), 90 gives (40, 100) and 180 gives (80,
    // 60), in line with the straights on both sides.
    for (int degrees = 0; degrees <= 180; degrees += 10) {
        const float a = static_cast<float>(degrees) * SIMD_RADS_PER_DEG;
        path.push_back({btVector3(40 - 40 * std::cos(a), 0, 60 + 40 * std::sin(a)), 50});
    }
    path.push_back({btVector3(80, 0, 0), 50});
    VehicleModel car(world.world, VehicleTuning{}, Place(btVector3(0, 0.8f, 0)));
    Autopilot pilot(car, path);
    ASSERT_TRUE(pilot.Valid());

    float worstOffset = 0;
    float worstSpeedError = 0;
    const float seconds = DriveToEnd(world, car, pilot, 60, [&] {
        worstOffset = std::max(worstOffset, DistanceToPath(path, car.Position()));
        // Leaves out the start from rest, which would count as an error of 50, and also the last
        // 30 m before the end.
        if (car.Position().z() > 30) {  // past the run-up
            worstSpeedError = std::max(worstSpeedError, std::abs(car.Speed() - 50));
        }
    });

    EXPECT_TRUE(pilot.Finished());
    EXPECT_LT(seconds, 40);
    EXPECT_LT(worstOffset, 1.0f);
    EXPECT_LT(worstSpeedError, 4);
    EXPECT_NEAR(car.Position().x(), 80, 2);
    world.Simulate(5, [&] {
        pilot.Step();
        car.Step(kStep);
    });
    EXPECT_LT(car.Speed(), 0.5f);  // brakes to a stop once finished
}

// Up, across, back down beside the way up, then onto a bridge over the start: wherever the car is put,
// the autopilot takes the leg it stands on, the way it faces, at its height.
TEST(Autopilot, PutAnywhereItTakesTheLegTheCarStandsOnAndFaces) {
    TestWorld world;
    world.AddPlane();
    const std::vector<PathPoint> path = {{btVector3(0, 0, 0)},  {btVector3(0, 0, 50)}, {btVector3(10, 0, 50)},
                                         {btVector3(10, 0, 0)}, {btVector3(0, 6, 0)},  {btVector3(0, 6, 30)}};
    VehicleModel car(world.world, VehicleTuning{}, Place(btVector3(0, 0.8f, 10)));
    Autopilot pilot(car, path);
    struct Case {
        const char* where;
        btVector3 position;
        float yawDegrees;
        int leg;
    };
    for (const Case& c :
         {Case{"on the way up, under the bridge", {0, 0.8f, 10}, 0, 0},
          Case{"between the two ways, facing down", {4, 0.8f, 25}, 180, 2},
          Case{"on the bridge", {0, 6.8f, 10}, 0, 4}, Case{"back under the bridge", {0, 0.8f, 12}, 0, 0}}) {
        car.Teleport(c.position, btQuaternion(kUp, c.yawDegrees * SIMD_RADS_PER_DEG));
        pilot.Step();
        EXPECT_EQ(pilot.Leg(), c.leg) << c.where;
    }
}

// Run-up, a ramp up to 3 m, a 15 m gap over a pit, a landing ramp and a road out.
class GapCourse : public ::testing::Test {
  protected:
    GapCourse() {
        // A strip is a start z and height, then an end z and height. None covers z 80 to 95: the
        // road ends 3 m up and goes on at 2.5 m.
        world.AddTrack({TestWorld::Strip(-120, 0, 60, 0), TestWorld::Strip(60, 0, 80, 3),
                        TestWorld::Strip(95, 2.5f, 115, 0), TestWorld::Strip(115, 0, 260, 0)});
        world.AddPlane(kPitFloor);
    }

    static constexpr float kPitFloor = -20;
    // Declared before the car, which is built on it and must be destroyed first.
    TestWorld world;
    VehicleModel car{world.world, VehicleTuning{}, Place(btVector3(0, 0.8f, -110))};
};

TEST_F(GapCourse, AutopilotClearsTheGapAtItsTargetSpeed) {
    const std::vector<PathPoint> path = {
        {btVector3(0, 0, -110), 90},  {btVector3(0, 0, 60), 90},  {btVector3(0, 3, 80), 90},
        {btVector3(0, 2.5f, 95), 80}, {btVector3(0, 0, 150), 60}, {btVector3(0, 0, 240), 40},
    };
    Autopilot pilot(car, path);
    float takeOffSpeed = 0;
    float lowest = 1e9f;
    DriveToEnd(world, car, pilot, 60, [&] {
        // Zero means not yet recorded, so only the first step past the lip at z 80 counts.
        if (takeOffSpeed == 0 && car.Position().z() > 80) {
            takeOffSpeed = car.Speed();
        }
        lowest = std::min(lowest, car.Position().y());
    });

    EXPECT_TRUE(pilot.Finished());
    EXPECT_NEAR(takeOffSpeed, 90, 9);
    EXPECT_GT(lowest, 0);  // never dropped into the pit
    EXPECT_GT(car.Position().z(), 239);
    EXPECT_GT(Uprightness(car.Transform()), 0.95f);
}

TEST_F(GapCourse, TooSlowForTheGapFallsIntoThePit) {
    // The same course at a crawl: shows the gap is real, so clearing it above means something.
    const std::vector<PathPoint> path = {{btVector3(0, 0, -110), 30}, {btVector3(0, 0, 240), 30}};
    Autopilot pilot(car, path);
    DriveToEnd(world, car, pilot, 30);

    EXPECT_FALSE(pilot.Finished());
    EXPECT_LT(car.Position().y(), kPitFloor + 3);
}

TEST(Autopilot, BoostsOnlyWhereThePathAsks) {
    TestWorld world;
    world.AddPlane();
    VehicleModel car(world.world, VehicleTuning{}, Place(btVector3(0, 0.8f, 0)));
    Autopilot pilot(
        car, {{btVector3(0, 0, 0), 150}, {btVector3(0, 0, 50), 150, true}, {btVector3(0, 0, 400), 150}});
    bool boostedEarly = false;
    bool boostedLater = false;
    DriveToEnd(world, car, pilot, 30, [&] {
        // Leg 1 runs from the point with the flag, at z 50, to z 400. The target speed is 150
        // throughout, so the flag is what sets this leg apart.
        const bool onBoostLeg = pilot.Leg() == 1;
        boostedEarly = boostedEarly || (!onBoostLeg && car.Boosting());
        boostedLater = boostedLater || (onBoostLeg && car.Boosting());
    });
    EXPECT_FALSE(boostedEarly);
    EXPECT_TRUE(boostedLater);
}

TEST(Autopilot, PathOfFewerThanTwoPointsIsRefusedWithOneErrorLine) {
    for (const std::vector<PathPoint>& path :
         {std::vector<PathPoint>{}, std::vector<PathPoint>{{btVector3(0, 0, 50)}}}) {
        LogCapture log;
        TestWorld world;
        world.AddPlane();
        VehicleModel car(world.world, VehicleTuning{}, Place(btVector3(0, 0.8f, 0)));
        // A throttle that is not zero, so that a write by the refused pilot would show.
        car.SetThrottle(0.3f);
        Autopilot pilot(car, path);

        pilot.Step();

        EXPECT_FALSE(pilot.Valid());
        // A refused path does not count as finished, so a loop that waits for Finished() needs
        // Valid() or a time limit as well.
        EXPECT_FALSE(pilot.Finished());
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(car.Throttle(), 0.3f);  // the car is left as it was
        EXPECT_EQ(car.Brake(), 0);
    }
}

}  // namespace
}  // namespace platform::vehicle
