/*
 * Checks how level numbers map to the twenty ramps and how stored levels below one are raised to
 * one.
 */
#include "game/core/Numbering.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberingTest, LevelsPastTwentyReuseTheRampsInTurn) {
    struct Case {
        int level;
        int ramp;
    };
    // Level 27 gives (27 - 1) % 20 + 1 = 7.
    const Case cases[] = {{1, 1}, {20, 20}, {21, 1}, {27, 7}, {40, 20}, {41, 1}, {0, 1}, {-3, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(core::RampOfLevel(c.level), c.ramp) << "level " << c.level;
}

TEST(NumberingTest, StoredLevelsBelowOneArePlayedAsLevelOne) {
    EXPECT_EQ(core::PlayedCareerLevel(0), 1);
    EXPECT_EQ(core::PlayedCareerLevel(-3), 1);
    EXPECT_EQ(core::PlayedCareerLevel(61), 61);
}

}  // namespace
