/*
 * Feeds target poses and speeds to the follow camera rig and checks the pose that results. The
 * first Update puts the camera straight behind the target; later ones ease the view and field of
 * view towards what the flags, the speed and the target ask for, while a new pitch applies at
 * once. Bearing and elevation are worked out again from the pose, so the tests rely on geometry
 * and not on the rig's internals.
 */
#include "platform/vehicle/FollowCameraRig.h"

#include <LinearMath/btMatrix3x3.h>
#include <gtest/gtest.h>

#include <cmath>

namespace platform::vehicle {
namespace {

const btVector3 kUp(0, 1, 0);

btTransform Target(const btVector3& position, float yawDegrees) {
    return btTransform(btQuaternion(kUp, yawDegrees * SIMD_RADS_PER_DEG), position);
}

// Bearing of the camera seen from the target, in degrees, 0 being straight behind it.
float BearingFromBehind(const CameraPose& pose, const btTransform& target) {
    const btVector3 offset = pose.position - target.getOrigin();
    const float camera = std::atan2(offset.x(), offset.z());
    const btVector3 forward = target.getBasis().getColumn(2);
    const float behind = std::atan2(-forward.x(), -forward.z());
    const float degrees = std::remainder(camera - behind, SIMD_2_PI) * SIMD_DEGS_PER_RAD;
    // The remainder lies between -180 and 180, so -130 becomes 230. Values just under zero stay as
    // they are: -0.01 is close to an expected 0, where 359.99 would fail.
    return degrees < -0.5f ? degrees + 360 : degrees;
}

CameraPose Settle(FollowCameraRig& rig, const btTransform& target, float speedKmh, float seconds = 10) {
    // Ten seconds at 50 updates each make 500 steps, enough for the easing to come to rest within
    // the tolerances. The rig keeps its state, so a second call goes on from where the first
    // ended.
    for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
        rig.Update(target, speedKmh, 0.02);
    }
    return rig.Pose();
}

TEST(FollowCameraRig, SitsBehindAndAboveAtThePitchLookingAtTheTarget) {
    for (float pitch : {15.0f, 40.0f, 0.0f}) {
        FollowCameraSettings settings;
        settings.pitchDegrees = pitch;
        FollowCameraRig rig(settings);
        const btTransform target = Target(btVector3(10, 2, -5), 40);

        // A single update has to give the full pose: the first one places the camera without
        // easing.
        const CameraPose& pose = rig.Update(target, 0, 0.02);

        const btVector3 toLookAt = pose.lookAt - pose.position;
        EXPECT_NEAR(toLookAt.length(), settings.distance, 1e-4f) << pitch;
        EXPECT_NEAR(BearingFromBehind(pose, target), 0, 0.01f) << pitch;
        const float elevation = std::asin(-toLookAt.y() / toLookAt.length()) * SIMD_DEGS_PER_RAD;
        EXPECT_NEAR(elevation, pitch, 0.01f) << pitch;
        const btVector3 facing = btMatrix3x3(pose.rotation).getColumn(2);
        // 0.99999 allows about a quarter of a degree between the facing and the direction to the
        // look-at point.
        EXPECT_GT(facing.dot(toLookAt.normalized()), 0.99999f) << pitch;
    }
}

TEST(FollowCameraRig, SetPitchTakesEffectOnTheNextUpdate) {
    FollowCameraRig rig;
    const btTransform target = Target(btVector3(0, 0, 0), 0);
    rig.Update(target, 0, 0.02);
    rig.SetPitch(35);
    const CameraPose& pose = rig.Update(target, 0, 0.02);
    const btVector3 toLookAt = pose.lookAt - pose.position;
    EXPECT_NEAR(std::asin(-toLookAt.y() / toLookAt.length()) * SIMD_DEGS_PER_RAD, 35, 0.01f);
}

TEST(FollowCameraRig, SideViewFlagsTurnTheViewAndUseTheJumpFieldOfViewRange) {
    struct Case {
        bool mm;
        bool jump;
        float bearing;
    };
    const FollowCameraSettings settings;
    // With both flags set the bearing is 230, neither the 90 of the jump flag nor a sum of the
    // two.
    for (const Case& c :
         {Case{false, false, 0}, Case{true, false, 230}, Case{false, true, 90}, Case{true, true, 230}}) {
        FollowCameraRig rig;
        const btTransform target = Target(btVector3(3, 0, 4), -70);
        // Places the rig behind the target before the flags are set, so that the view has to turn
        // from there.
        rig.Update(target, 0, 0.02);
        rig.SetMM(c.mm);
        rig.SetJump(c.jump);

        const CameraPose atRest = Settle(rig, target, 0);
        EXPECT_NEAR(BearingFromBehind(atRest, target), c.bearing, 0.1f) << c.mm << c.jump;
        const bool side = c.mm || c.jump;
        EXPECT_NEAR(atRest.fieldOfView, side ? settings.jumpFieldOfViewMin : settings.fieldOfViewMin, 0.1f);
        const CameraPose fast = Settle(rig, target, 300);
        EXPECT_NEAR(fast.fieldOfView, side ? settings.jumpFieldOfViewMax : settings.fieldOfViewMax, 0.1f);
    }
}

TEST(FollowCameraRig, NitroEasesTheFieldOfViewTo120AndBack) {
    FollowCameraRig rig;
    const btTransform target = Target(btVector3(0, 0, 0), 0);
    const float normal = rig.Update(target, 0, 0.02).fieldOfView;
    rig.SetNitro(true);
    const float eased = rig.Update(target, 0, 0.02).fieldOfView;
    EXPECT_GT(eased, normal);
    EXPECT_LT(eased, normal + 10);  // eases, does not jump
    EXPECT_NEAR(Settle(rig, target, 0).fieldOfView, 120, 0.1f);

    rig.SetNitro(false);
    EXPECT_NEAR(Settle(rig, target, 0).fieldOfView, normal, 0.1f);
}

// The same change seen at 30 and at 240 frames a second gives the same pose half a second later.
TEST(FollowCameraRig, SmoothingDoesNotDependOnTheFrameRate) {
    auto poseAfter = [](int framesPerSecond) {
        FollowCameraRig rig;
        // Places the rig at the origin with no time passing, so that the move to the new target is
        // eased and not taken as a first placement.
        rig.Update(Target(btVector3(0, 0, 0), 0), 0, 0);
        rig.SetJump(true);
        rig.SetNitro(true);
        const btTransform moved = Target(btVector3(10, 1, 20), 120);
        const double dt = 1.0 / framesPerSecond;
        // Half a second either way: 15 updates of 1/30 s or 120 of 1/240 s.
        for (int i = 0; i < framesPerSecond / 2; ++i) {
            rig.Update(moved, 0, dt);
        }
        return rig.Pose();
    };
    const CameraPose slow = poseAfter(30);
    const CameraPose fast = poseAfter(240);
    EXPECT_LT((slow.position - fast.position).length(), 1e-3f);
    EXPECT_NEAR(slow.fieldOfView, fast.fieldOfView, 1e-3f);
    // Still on its way: the comparison is of motion, not of rest.
    EXPECT_GT((slow.lookAt - btVector3(10, 1 + FollowCameraSettings{}.lookHeight, 20)).length(), 0.5f);
    // Nitro heads for 120, so a value under 110 is still easing.
    EXPECT_LT(slow.fieldOfView, 110);
}

}  // namespace
}  // namespace platform::vehicle
