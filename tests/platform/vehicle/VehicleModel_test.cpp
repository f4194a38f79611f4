/*
 * Exercises the vehicle physics model directly in a bare Bullet world, without scene, components
 * or input axes. Inputs set on the model take effect through its Step, which has to run before
 * each world step; the fixture's Drive keeps that order. Some calls act at once instead, such as
 * Teleport, SetSpeed and ApplyClutch, and several tests check this by reading the state before
 * stepping. Tests that need other ground, tuning or a fresh start build their own world.
 */
#include "platform/vehicle/VehicleModel.h"

#include "platform/vehicle/VehicleTestWorld.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform::vehicle {
namespace {

using testing::kStep;
using testing::kUp;
using testing::LogCapture;
using testing::Place;
using testing::TestWorld;
using testing::Uprightness;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
const btVector3 kStart(0, 0.8f, 0);

// A car on flat ground, stepped as the game steps it: the model first, then the world.
class VehicleOnFlat : public ::testing::Test {
  protected:
    VehicleOnFlat() { world.AddPlane(); }

    void Drive(float seconds) {
        world.Simulate(seconds, [&] { car.Step(kStep); });
    }

    // Steps one at a time and leaves the throttle at 0, so the car coasts on return. The cap of
    // 1000 steps keeps a car that cannot reach the speed from hanging the test; it then goes on
    // with the speed it has.
    void DriveUpTo(float kmh) {
        car.SetThrottle(1);
        for (int i = 0; i < 1000 && car.Speed() < kmh; ++i) {
            Drive(kStep);
        }
        car.SetThrottle(0);
    }

    // Declared before the car because the car is built in this world and must be destroyed before
    // it. The plane is added in the constructor's body, after both exist.
    TestWorld world;
    VehicleModel car{world.world, VehicleTuning{}, Place(kStart)};
};

TEST_F(VehicleOnFlat, FullThrottleReachesPlausibleSpeedAndSpeedIsVelocityTimesThreePointSix) {
    car.SetThrottle(1);
    Drive(4);
    const float afterFour = car.Speed();
    // With the first 4 s this makes 20 s, long enough to level off near the tuned top speed.
    Drive(16);

    EXPECT_GT(afterFour, 60);  // a brisk car, not a rocket
    EXPECT_LT(afterFour, 140);
    EXPECT_NEAR(car.Speed(), car.Tuning().topSpeedKmh, 6);
    EXPECT_NEAR(car.Speed(), car.LinearVelocity().length() * 3.6f, 1e-3f);
    EXPECT_GT(car.ForwardSpeed(), 0);
    EXPECT_GT(car.Position().z(), 300);  // forward is +Z
    EXPECT_NEAR(car.Position().x(), 0, 0.5f);
    EXPECT_GT(Uprightness(car.Transform()), 0.99f);
}

TEST_F(VehicleOnFlat, ReverseDrivesBackwardsUpToItsOwnTopSpeed) {
    car.SetThrottle(-1);
    Drive(10);

    // ForwardSpeed carries a sign, while Speed is the length of the velocity and stays positive in
    // reverse.
    EXPECT_LT(car.ForwardSpeed(), 0);
    EXPECT_NEAR(car.Speed(), car.Tuning().reverseTopSpeedKmh, 4);
}

TEST_F(VehicleOnFlat, SteeringRightTurnsTowardsTheCarsRight) {
    car.SetThrottle(0.5f);
    car.SetSteer(1);
    Drive(3);

    // Bullet's right-handed frame gives (0, 0, 1) x (0, 1, 0) = (-1, 0, 0), so the car's right is
    // -X here.
    const btVector3 right = btVector3(0, 0, 1).cross(kUp);  // the car started facing +Z
    EXPECT_GT(car.Position().dot(right), 2);
    EXPECT_GT(car.Forward().dot(right), 0.3f);
}

struct StopCase {
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    float brake;
    float handBrake;
    bool parking;  // engine off and clutch down as well, as at the end point
    float maxDistance;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

class StoppingFromSpeed : public VehicleOnFlat, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StoppingFromSpeed, StopsTheCarWithinAPlausibleDistance) {
    const StopCase& c = GetParam();
    DriveUpTo(70);
    const float startZ = car.Position().z();
    car.SetThrottle(c.parking ? 1 : 0);  // parking must hold the car even with the pedal down
    car.SetBrake(c.brake);
    car.SetHandBrake(c.handBrake);
    if (c.parking) {
        car.SetEngineRunning(false);
        // SetClutch only moves the pedal, and ApplyClutch makes the drive let go at once instead
        // of easing off over the next steps.
        car.SetClutch(1);
        car.ApplyClutch();
    }
    Drive(8);

    EXPECT_LT(car.Speed(), 0.5f);
    // From 70 km/h, or 19.4 m/s, stopping within 40 m takes an average of 19.4^2 / 80 = 4.7 m/s^2,
    // and within 60 m about 3.2.
    EXPECT_LT(car.Position().z() - startZ, c.maxDistance);
    EXPECT_GT(car.Position().z() - startZ, 10);  // no wall in the way: a real stop takes room
    EXPECT_GT(Uprightness(car.Transform()), 0.95f);
}

INSTANTIATE_TEST_SUITE_P(Pedals, StoppingFromSpeed,
                         ::testing::Values(StopCase{"Brake", 1, 0, false, 40},
                                           StopCase{"HandBrake", 0, 1, false, 60},
                                           StopCase{"Parking", 1, 1, true, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleOnFlat, EngineOffGivesNoDriveAndWithTheBrakeHeldTheCarStaysStill) {
    Drive(1);  // settle on the suspension
    const btVector3 settled = car.Position();
    car.SetEngineRunning(false);
    // Throttle and boost are both asked for, so either one working without the engine would move
    // the car.
    car.SetThrottle(1);
    car.SetBoost(2);
    Drive(3);
    EXPECT_LT(car.Speed(), 0.1f);

    car.SetBrake(1);
    Drive(3);
    // Measured from the settled position and not from kStart, since the car first sinks onto its
    // springs.
    EXPECT_LT((car.Position() - settled).length(), 0.02f);
    EXPECT_FALSE(car.Boosting());
}

TEST_F(VehicleOnFlat, ClutchDownCutsTheDriveAndApplyClutchDoesSoAtOnce) {
    car.SetClutch(1);
    EXPECT_FLOAT_EQ(car.ClutchEngagement(), 1);  // the pedal alone moves nothing yet
    // Engagement is the reverse of the pedal: pedal 1 means 0, no drive.
    car.ApplyClutch();
    EXPECT_FLOAT_EQ(car.ClutchEngagement(), 0);

    car.SetThrottle(1);
    Drive(2);
    EXPECT_LT(car.Speed(), 1);

    car.SetClutch(0);
    Drive(2);
    EXPECT_GT(car.Speed(), 20);  // it eases back in
}

TEST_F(VehicleOnFlat, PlayerControlOffIgnoresDrivingInputsButNotThePedals) {
    DriveUpTo(50);
    car.SetThrottle(1);
    car.SetPlayerControl(false);
    // Inputs are set on both sides of the switch. Reading 0 below shows that the earlier throttle
    // was cleared and that the later calls were refused.
    car.SetThrottle(1);
    car.SetSteer(1);
    car.SetBoost(2);
    EXPECT_EQ(car.Throttle(), 0);
    EXPECT_EQ(car.Steer(), 0);
    EXPECT_EQ(car.Boost(), 0);

    Drive(2);
    EXPECT_LT(car.Speed(), 50);  // coasting
    EXPECT_GT(car.Speed(), 35);
    EXPECT_NEAR(car.Position().x(), 0, 0.5f);

    car.SetBrake(1);
    Drive(5);
    EXPECT_LT(car.Speed(), 0.5f);
}

TEST_F(VehicleOnFlat, WritingATenthOfTheSpeedSlowsTheBodyToATenth) {
    DriveUpTo(60);
    const btVector3 before = car.LinearVelocity();

    car.SetSpeed(car.Speed() / 10);

    const btVector3 after = car.LinearVelocity();
    EXPECT_NEAR(after.length(), before.length() / 10, 1e-3f);
    EXPECT_GT(after.normalized().dot(before.normalized()), 0.9999f);
    // The factors multiply: 60 km/h becomes 6, then 18, which is 0.3 of the speed at the start.
    car.SetSpeed(car.Speed() * 3);  // leaving a brake zone
    EXPECT_NEAR(car.LinearVelocity().length(), before.length() * 0.3f, 1e-3f);
}

TEST_F(VehicleOnFlat, SpeedTextCutsKilometresPerHourToAWholeNumber) {
    struct Case {
        float metresPerSecond;
        const char* text;
    };
    // The fraction is cut, not rounded: 27.7 m/s is 99.72 km/h and shows 99, and 0.27 m/s is 0.97
    // km/h and shows 0.
    for (const Case& c : {Case{24.3f, "87 KM/H"}, Case{0, "0 KM/H"}, Case{0.27f, "0 KM/H"},
                          Case{2.5f, "9 KM/H"}, Case{10, "36 KM/H"}, Case{27.7f, "99 KM/H"}}) {
        car.Body()->setLinearVelocity(btVector3(0, 0, c.metresPerSecond));
        EXPECT_EQ(car.SpeedText(), c.text) << c.metresPerSecond << " m/s";
    }
    // The components are 0.6 and 0.8 of 24.3, so the length is 24.3 m/s, the same 87 km/h as in
    // the first case.
    car.Body()->setLinearVelocity(btVector3(-14.58f, 0, 19.44f));  // any direction: the body's speed
    EXPECT_EQ(car.SpeedText(), "87 KM/H");
}

TEST_F(VehicleOnFlat, ResetRightsAnOverturnedStoppedCarWhereItLies) {
    const float yaw = 30;
    // The right-hand factor acts first: the car is rolled onto its roof about its own length, then
    // turned by 30 degrees. Its heading thus stays level and can be compared after the reset.
    car.Teleport(btVector3(5, 1.2f, 5),
                 btQuaternion(kUp, yaw * SIMD_RADS_PER_DEG) * btQuaternion(btVector3(0, 0, 1), SIMD_PI));
    const btVector3 heading = car.Forward();
    Drive(2);
    // Stops the test if the car did not end up on its roof, as a reset would then prove nothing.
    ASSERT_LT(Uprightness(car.Transform()), -0.9f);
    const btVector3 lying = car.Position();

    ASSERT_TRUE(car.Reset());
    Drive(2);

    EXPECT_GT(Uprightness(car.Transform()), 0.99f);
    EXPECT_EQ(car.WheelsOnGround(), 4);
    EXPECT_NEAR(car.Position().x(), lying.x(), 0.3f);
    EXPECT_NEAR(car.Position().z(), lying.z(), 0.3f);
    EXPECT_GT(car.Forward().dot(heading), 0.99f);
}

TEST_F(VehicleOnFlat, ResetLeavesUprightAndMovingCarsAlone) {
    Drive(1);
    const btTransform upright = car.Transform();
    EXPECT_FALSE(car.Reset());
    EXPECT_EQ(car.Transform().getOrigin(), upright.getOrigin());

    car.Teleport(btVector3(0, 1.2f, 0), btQuaternion(btVector3(0, 0, 1), SIMD_PI));
    Drive(2);
    // At 5 m/s the car is overturned but not stopped, and Reset needs both.
    car.Body()->setLinearVelocity(btVector3(0, 0, 5));  // still sliding on its roof
    EXPECT_FALSE(car.Reset());
    EXPECT_LT(Uprightness(car.Transform()), -0.9f);
}

TEST_F(VehicleOnFlat, ZPositionConstraintHoldsUnderThrottleAndReleasingFreesTheCar) {
    // The extra 0.3 of height gives the car some way to fall, so a lock that wrongly took in Y
    // would show.
    car.Teleport(kStart + btVector3(0, 0.3f, 0), btQuaternion::getIdentity());  // drops onto its wheels
    car.SetPositionConstraints({.z = true});
    car.SetThrottle(1);
    Drive(3);

    // Compared exactly: the locked axis may not creep even while the throttle pushes along it.
    EXPECT_EQ(car.Position().z(), kStart.z());
    EXPECT_LT(car.Position().y(), kStart.y() + 0.2f);  // Y stays free: it settled
    EXPECT_LT(std::abs(car.LinearVelocity().z()), 1e-6f);

    car.ClearConstraints();
    Drive(2);
    EXPECT_GT(car.Position().z(), 5);
}

// A release that locks and frees the car in one go (a ramp area entered at speed) must not brake it.
TEST_F(VehicleOnFlat, ALockFreedBeforeTheNextStepKeepsTheSpeedAndOneHeldOverAStepDropsIt) {
    DriveUpTo(40);
    const float before = car.Speed();
    // Setting the lock must leave the velocity alone. It is the step that drops it, so a lock
    // cleared before that step costs no speed, while the one held over a step below does.
    car.SetPositionConstraints({.z = true});
    car.ClearConstraints();
    Drive(kStep);
    EXPECT_GT(car.Speed(), before - 1);

    car.SetPositionConstraints({.z = true});
    Drive(kStep);
    EXPECT_LT(std::abs(car.LinearVelocity().z()), 1e-6f);
}

TEST_F(VehicleOnFlat, RotationConstraintStopsTurning) {
    car.SetRotationConstraints({.y = true});
    car.SetThrottle(0.5f);
    car.SetSteer(1);
    Drive(3);

    // The car is under power at full steer, yet its heading may not leave +Z by more than about
    // 2.6 degrees.
    EXPECT_GT(car.Forward().z(), 0.999f);
}

TEST_F(VehicleOnFlat, KinematicBodyStaysPutUnderThrottleAndDrivesAgainWhenReleased) {
    DriveUpTo(30);
    car.SetKinematic(true);
    const btTransform held = car.Transform();
    car.SetThrottle(1);
    // Neither throttle nor a written speed may move a held body or give it a speed.
    car.SetSpeed(100);
    Drive(2);

    EXPECT_EQ(car.Transform().getOrigin(), held.getOrigin());
    EXPECT_EQ(car.Speed(), 0);

    // The throttle is still at 1, so the car drives off by itself once it is free and has its full
    // mass back.
    car.SetKinematic(false);
    Drive(2);
    EXPECT_GT(car.Speed(), 20);
    EXPECT_FLOAT_EQ(car.Mass(), car.Tuning().mass);
}

TEST_F(VehicleOnFlat, NitroBoostsAboveOneDrainsAndRefills) {
    struct Case {
        bool enabled;
        float boost;
        bool boosting;
    };
    for (const Case& c : {Case{true, 2, true}, Case{true, 1.5f, true}, Case{true, 1, false},
                          Case{true, 0, false}, Case{false, 2, false}}) {
        car.SetNitroEnabled(c.enabled);
        car.SetBoost(c.boost);
        // Boosting is looked at after a step. A boost of 1 is the neutral value and does not
        // count; only more than 1 does, and only with nitro enabled.
        Drive(kStep);
        EXPECT_EQ(car.Boosting(), c.boosting) << "enabled " << c.enabled << ", boost " << c.boost;
    }

    car.SetNitroEnabled(true);
    car.SetBoost(2);
    car.SetThrottle(1);
    Drive(8);  // longer than a full tank lasts
    // Boost is still requested at this point, so an empty tank may not refill under a held
    // request; it does once the boost drops to 0.
    EXPECT_EQ(car.Nitro(), 0);
    EXPECT_FALSE(car.Boosting());

    car.SetBoost(0);
    Drive(2);
    EXPECT_NEAR(car.Nitro(), 2 * car.Tuning().nitroRefill, 0.5f);
}

TEST(VehicleNitro, BoostingAcceleratesHarderThanTheEngineAlone) {
    // Each run gets its own world, so the two differ in nothing but the boost.
    auto speedAfter = [](float boost) {
        TestWorld world;
        world.AddPlane();
        VehicleModel car(world.world, VehicleTuning{}, Place(kStart));
        car.SetThrottle(1);
        car.SetBoost(boost);
        world.Simulate(2, [&] { car.Step(kStep); });
        return car.Speed();
    };
    EXPECT_GT(speedAfter(2), speedAfter(0) + 10);
}

// A car dropped nearly upside down, moving forwards: it lands on its wheels only with levelling.
TEST(VehicleBalance, CanBalanceLandsATiltedJumpWheelsDown) {
    auto landedUpright = [](bool canBalance) {
        TestWorld world;
        world.AddPlane();
        const btVector3 drop(0, 15, 0);
        VehicleModel car(world.world, VehicleTuning{}, Place(drop));
        // A roll of 150 degrees starts the car at an uprightness of cos 150 = -0.87. From 15 up it
        // falls for about 1.7 s, the time levelling has to turn it over.
        car.Teleport(drop, btQuaternion(btVector3(0, 0, 1), 150 * SIMD_RADS_PER_DEG));
        car.Body()->setLinearVelocity(btVector3(0, 0, 10));
        car.SetCanBalance(canBalance);
        world.Simulate(4, [&] { car.Step(kStep); });
        return Uprightness(car.Transform());
    };
    EXPECT_GT(landedUpright(true), 0.95f);
    EXPECT_LT(landedUpright(false), 0.5f);
}

TEST(VehicleBalance, CanBalanceLeavesACarOnTheGroundAlone) {
    TestWorld slopeWorld;
    const float slope = 15 * SIMD_RADS_PER_DEG;
    // This normal makes the ground rise towards +Z by 15 degrees. Turning the car by -15 degrees
    // about X lifts its nose by the same angle, so it starts flush with the slope.
    slopeWorld.AddPlane(0, btVector3(0, std::cos(slope), -std::sin(slope)));
    VehicleModel onSlope(slopeWorld.world, VehicleTuning{}, Place(btVector3(0, 1.0f, 0)));
    onSlope.Teleport(btVector3(0, 1.0f, 0), btQuaternion(btVector3(1, 0, 0), -slope));
    // Keeps the car from rolling back down while the test waits.
    onSlope.SetBrake(1);
    onSlope.SetCanBalance(true);
    slopeWorld.Simulate(2, [&] { onSlope.Step(kStep); });

    // Still lying along the slope, nose up, not pulled level against the ground.
    EXPECT_NEAR(std::asin(onSlope.Forward().y()), slope, 2 * SIMD_RADS_PER_DEG);
    EXPECT_EQ(onSlope.WheelsOnGround(), 4);
}

// A car that came short of a jump's landing, its nose on the deck and its rear wheels over the gap: their
// rays reach the deck's end face, a wall no wheel stands on. Held there as ground, they hung the car on
// the edge for good, however hard it was driven.
TEST(VehicleGround, AWheelOverTheEdgeOfADeckDoesNotStandOnItsEndFace) {
    TestWorld world;
    // The sizes are half extents, so the deck's top is at y = 0 and it runs from z = 0 to 30.
    world.AddBox(btVector3(6, 1, 15), Place(btVector3(0, -1, 15)));  // its end face at z = 0
    const btVector3 start(0, 0.6f, 1.06f);
    VehicleModel car(world.world, *PresetTuning(1), Place(start));
    // The negative turn about X lifts the nose and lets the tail hang down behind the edge.
    car.Teleport(start, btQuaternion(btVector3(1, 0, 0), -12.7f * SIMD_RADS_PER_DEG));
    car.SetThrottle(1);
    world.Simulate(5, [&] { car.Step(kStep); });
    EXPECT_GT(car.Position().z(), 10);
}

// Same inputs from the same start, in two fresh worlds, give the same trajectory to the bit.
TEST(VehicleDeterminism, SameInputsGiveTheSameTrajectory) {
    auto run = [] {
        TestWorld world;
        world.AddPlane();
        world.AddBox(btVector3(2, 0.3f, 2), Place(btVector3(3, 0, 40)));
        VehicleModel car(world.world, VehicleTuning{}, Place(kStart));
        std::vector<btVector3> trajectory;
        // The inputs depend on the step number alone. Boost covers steps 101 to 199, the throttle
        // drops at 300 and the brake comes on from 451, so the phases overlap with constant
        // weaving.
        for (int i = 0; i < 600; ++i) {
            car.SetThrottle(i < 300 ? 1.0f : 0.2f);
            car.SetSteer(std::sin(static_cast<float>(i) * 0.02f));
            car.SetBoost(i > 100 && i < 200 ? 2.0f : 0.0f);
            car.SetBrake(i > 450 ? 0.5f : 0.0f);
            car.SetCanBalance(true);
            car.Step(kStep);
            world.Step();
            trajectory.push_back(car.Position());
        }
        return trajectory;
    };
    const std::vector<btVector3> first = run();
    const std::vector<btVector3> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Asserts, so that only the first differing step is reported and not the long tail that
        // follows from it.
        ASSERT_EQ(first[i], second[i]) << "step " << i;
    }
    EXPECT_GT(first.back().length(), 50);  // it really went somewhere
}

TEST(VehicleRefusal, TuningWithoutWheelsOrMassIsRefusedWithOneErrorLine) {
    VehicleTuning noWheels;
    noWheels.wheels.clear();
    VehicleTuning noMass;
    noMass.mass = 0;
    for (const VehicleTuning& tuning : {noWheels, noMass}) {
        // Opened before the model is built, because the error comes from the constructor. Each
        // tuning gets a new log and must give one line of its own.
        LogCapture log;
        TestWorld world;
        VehicleModel car(world.world, tuning, Place(kStart));

        EXPECT_FALSE(car.Valid());
        EXPECT_EQ(log.Errors().size(), 1u);
        // No plane was added, so a count of 0 shows that the refused car left nothing behind in
        // the world.
        EXPECT_EQ(world.world.getNumCollisionObjects(), 0);
        EXPECT_EQ(car.Body(), nullptr);
        // A refused car stays a usable object: these calls must neither crash on the missing body
        // nor log again.
        car.SetThrottle(1);
        car.SetKinematic(true);
        car.Teleport(btVector3(1, 2, 3), btQuaternion::getIdentity());
        car.SetSpeed(50);
        EXPECT_FALSE(car.Reset());
        car.Step(kStep);
        world.Step();
        EXPECT_EQ(car.SpeedText(), "0 KM/H");
        EXPECT_EQ(log.Errors().size(), 1u);
    }
}

TEST_F(VehicleOnFlat, NonFiniteInputsAreIgnored) {
    // The values differ from each other and from 0, so a setter that fell back to zero on bad
    // input would be noticed.
    car.SetThrottle(0.5f);
    car.SetSteer(-0.25f);
    car.SetBrake(0.1f);
    car.SetHandBrake(0.2f);
    car.SetClutch(0.3f);
    car.SetBoost(1.5f);
    for (float bad : {kNaN, kInf, -kInf}) {
        car.SetThrottle(bad);
        car.SetSteer(bad);
        car.SetBrake(bad);
        car.SetHandBrake(bad);
        car.SetClutch(bad);
        car.SetBoost(bad);
        car.SetSpeed(bad);
        car.SetMass(bad);
        car.Teleport(btVector3(bad, 0, 0), btQuaternion::getIdentity());
        // The position is valid here and only the rotation is bad. Finding the car still at kStart
        // shows that the call is refused as a whole.
        car.Teleport(btVector3(0, 0, 0), btQuaternion(bad, 0, 0, 1));
        // A step of unusable length must do nothing either, which is why position and speed can be
        // compared exactly below.
        car.Step(bad);
    }
    EXPECT_EQ(car.Throttle(), 0.5f);
    EXPECT_EQ(car.Steer(), -0.25f);
    EXPECT_EQ(car.Brake(), 0.1f);
    EXPECT_EQ(car.HandBrake(), 0.2f);
    EXPECT_EQ(car.Clutch(), 0.3f);
    EXPECT_EQ(car.Boost(), 1.5f);
    EXPECT_EQ(car.Mass(), car.Tuning().mass);
    EXPECT_EQ(car.Position(), kStart);
    EXPECT_EQ(car.Speed(), 0);

    // Ordinary steps afterwards would spread a NaN kept somewhere inside into the position.
    Drive(1);
    const btVector3 p = car.Position();
    EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z()));
}

}  // namespace
}  // namespace platform::vehicle
