/*
 * Checks single steps of the steering ramp against a table of hand-worked results.
 */
#include "platform/vehicle/SteerRamp.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::vehicle::RampSteer;

namespace {

TEST(SteerRampTest, EasesInSlowerAtSpeedReturnsTwiceAsFastAndNeverOvershoots) {
    struct Case {
        const char* name;
        float from, to, kmh, dt, expected;
    } cases[] = {
        {"in at a standstill: full lock in 0.3 s", 0, 1, 0, 0.1f, 1 / 3.0f},
        {"in at 80 km/h: full lock in 1.6 s", 0, 1, 80, 0.1f, 0.0625f},
        {"faster than 80 km/h is no slower", 0, -1, 200, 0.1f, -0.0625f},
        {"reversing counts its speed", 0, 1, -80, 0.1f, 0.0625f},
        {"letting go at 80 km/h", 1, 0, 80, 0.1f, 0.875f},
        {"across the centre: back at the return rate, then in", 0.1f, -1, 0, 0.1f,
         -(0.1f - 0.1f / 6.667f) / 0.3f},
        {"a long step stops at the target", 0.9f, 1, 0, 1, 1},
        {"a target past full lock is full lock", 0.99f, 5, 0, 1, 1},
        {"a broken target keeps the steering", 0.4f, NAN, 0, 0.1f, 0.4f},
    };
    // Crossing the centre splits the step: going from 0.1 to 0 at 6.667 per second takes 0.015 s,
    // and the remaining 0.085 s at 1 / 0.3 per second gives -0.283. At 80 km/h the return rate is
    // 2 / 1.6 = 1.25 per second, so 1 falls to 0.875.
    for (const Case& c : cases)
        EXPECT_NEAR(RampSteer(c.from, c.to, c.kmh, c.dt), c.expected, 1e-3f) << c.name;
}

}  // namespace
