/*
 * Runs a walker model on a static Bullet plane and checks its heading and speed against the camera
 * yaw, its fall and stop, and its contact with a box. A test sets pose and input on the walker,
 * lets Walk step the walker and then the world at the fixed step, and reads position and velocity
 * back. Input stays in force between steps, so a test lets go by setting zero.
 */
#include "platform/vehicle/WalkerModel.h"

#include "platform/vehicle/VehicleTestWorld.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform::vehicle {
namespace {

using testing::kStep;
using testing::TestWorld;

class WalkerOnFlat : public ::testing::Test {
  protected:
    WalkerOnFlat() { world.AddPlane(); }

    void Walk(float seconds) {
        world.Simulate(seconds, [&] { walker.Step(kStep); });
    }

    static btVector3 Flat(const btVector3& v) { return btVector3(v.x(), 0, v.z()); }

    // The walker's initialiser takes world.world, so this member has to be declared, and so
    // constructed, before it.
    TestWorld world;
    WalkerModel walker{world.world, btVector3(0, 0, 0)};
};

TEST_F(WalkerOnFlat, WalksAtWalkingSpeedRelativeToTheCameraYaw) {
    struct Case {
        float cameraYawDegrees;
        float horizontal;
        float vertical;
        btVector3 direction;
    };
    // Camera yaw 0 looks along +Z; the world is left-handed, as the screen shows it, so its right is +X.
    for (const Case& c : {Case{0, 0, 1, btVector3(0, 0, 1)}, Case{90, 0, 1, btVector3(1, 0, 0)},
                          Case{0, 1, 0, btVector3(1, 0, 0)}, Case{180, 0, -1, btVector3(0, 0, 1)},
                          Case{0, 1, 1, btVector3(1, 0, 1).normalized()}}) {
        // One walker serves all the cases, so it goes back to the origin first; the distance check
        // below measures from there.
        walker.Teleport(btVector3(0, 0, 0), 0);
        walker.SetCameraYaw(c.cameraYawDegrees * SIMD_RADS_PER_DEG);
        walker.SetMoveInput(c.horizontal, c.vertical);
        Walk(1);

        const btVector3 velocity = Flat(walker.Velocity());
        EXPECT_NEAR(velocity.length(), WalkerSettings{}.walkSpeed, 0.05f) << c.cameraYawDegrees;
        EXPECT_GT(velocity.normalized().dot(c.direction), 0.999f) << c.cameraYawDegrees;
        EXPECT_GT(Flat(walker.Position()).dot(c.direction), 2.5f) << c.cameraYawDegrees;
        const btVector3 facing(std::sin(walker.FacingYaw()), 0, std::cos(walker.FacingYaw()));
        EXPECT_GT(facing.dot(c.direction), 0.99f) << "turns to face the way it walks";
    }
}

TEST_F(WalkerOnFlat, FallsToTheGroundStandsThereAndStopsWhenReleased) {
    walker.Teleport(btVector3(0, 2, 0), 0);
    Walk(0.1f);
    EXPECT_FALSE(walker.Grounded());
    Walk(1.5f);
    EXPECT_TRUE(walker.Grounded());
    EXPECT_NEAR(walker.Position().y(), 0, 0.03f);

    walker.SetMoveInput(0, 1);
    Walk(1);
    walker.SetMoveInput(0, 0);
    Walk(0.5f);
    EXPECT_LT(walker.Velocity().length(), 0.05f);
    EXPECT_NEAR(walker.Position().y(), 0, 0.03f);
}

TEST_F(WalkerOnFlat, IsBlockedByWallsAndIgnoresNonFiniteInput) {
    // The box is centred at z = 3 with a half depth of 0.5, so its near face is at 2.5 and the
    // walker stops its own radius short of that.
    world.AddBox(btVector3(5, 2, 0.5f), btTransform(btQuaternion::getIdentity(), btVector3(0, 2, 3)));
    walker.SetMoveInput(0, 1);
    // The forward input set just before must survive the NaN: if this call cleared it, the walker
    // would not get past z = 2.
    walker.SetMoveInput(std::numeric_limits<float>::quiet_NaN(), 0);
    walker.SetCameraYaw(std::numeric_limits<float>::infinity());
    walker.Step(std::numeric_limits<double>::quiet_NaN());
    Walk(3);

    EXPECT_LT(walker.Position().z(), 3 - 0.5f - WalkerSettings{}.radius + 0.05f);
    EXPECT_GT(walker.Position().z(), 2);
    EXPECT_NEAR(walker.Position().y(), 0, 0.05f);
}

}  // namespace
}  // namespace platform::vehicle
