#include "game/character/LimbReach.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Math.h"

namespace {

// Where the end of a limb hanging along -y lands, as (y, z), for these turns about x.
std::pair<float, float> EndOf(float upperLength, float lowerLength, LimbReach::Angles angles) {
    const engine::Quaternion upper = engine::Quaternion::Euler(angles.upper, 0, 0);
    const engine::Quaternion lower = upper * engine::Quaternion::Euler(angles.lower, 0, 0);
    const engine::Vector3 end =
        upper * engine::Vector3{0, -upperLength, 0} + lower * engine::Vector3{0, -lowerLength, 0};
    return {end.y, end.z};
}

TEST(LimbReachTest, PutsTheEndOnTheTargetBendingTheWayTheJointBends) {
    struct Case {
        float y, z;
        bool bendsForward;
    } cases[] = {
        {-0.1f, 0.55f, false},  // hands forward to the bars
        {-0.42f, 0.28f, true},  // feet down on the pegs
        {-0.6f, 0.0f, false},   // straight down, nearly full length
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        const LimbReach::Angles angles = LimbReach::Solve(0.44f, 0.4f, c.y, c.z, c.bendsForward);
        const auto [y, z] = EndOf(0.44f, 0.4f, angles);
        EXPECT_NEAR(y, c.y, 1e-3);
        EXPECT_NEAR(z, c.z, 1e-3);
        // A knee comes forward of the line to the foot, so the shin turns back (a positive turn).
        EXPECT_EQ(angles.lower > 0, c.bendsForward);
    }
}

TEST(LimbReachTest, ATargetOutOfReachIsPointedAtWithTheLimbStraight) {
    const LimbReach::Angles angles = LimbReach::Solve(0.3f, 0.3f, 0, 2, false);
    EXPECT_NEAR(angles.lower, 0, 3.0f);
    EXPECT_NEAR(angles.upper, -90, 3.0f) << "straight forward";
    const LimbReach::Angles none = LimbReach::Solve(0, 0.3f, 0, 0.1f, false);
    EXPECT_TRUE(std::isfinite(none.upper) && std::isfinite(none.lower));
}

}  // namespace
