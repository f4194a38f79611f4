/*
 * Checks reading a pose track between and beyond its samples, and hashing of level files,
 * including a file that does not exist.
 */
#include <gtest/gtest.h>

#include "scenes/replays/ReplayBasics.h"

namespace scenes::replays {
namespace {

TEST(PoseTrack, ReadsBetweenSamplesAndHoldsTheEnds) {
    // Three samples 0.5 seconds apart span 1 second. At 0.75 the track is halfway from the second
    // to the third, so z 0 and 4 give 2.
    PoseTrack track{0.5, {{{0, 0, 0}, {}}, {{2, 0, 0}, {}}, {{2, 0, 4}, {}}}};
    EXPECT_DOUBLE_EQ(track.Duration(), 1.0);
    struct Case {
        double seconds;
        engine::Vector3 expected;
    };
    for (const Case& c : {Case{-1, {0, 0, 0}}, Case{0.25, {1, 0, 0}}, Case{0.5, {2, 0, 0}},
                          Case{0.75, {2, 0, 2}}, Case{9, {2, 0, 4}}}) {
        engine::Vector3 at = track.At(c.seconds).position;
        EXPECT_NEAR(engine::Vector3::Distance(at, c.expected), 0, 1e-5) << c.seconds;
    }
    EXPECT_EQ(PoseTrack{}.At(3).position, (engine::Vector3{}));
}

TEST(ReplayBasics, FileHashesTellLevelsApartAndMissingFilesAreNothing) {
    ASSERT_TRUE(CourseFileHash(1).has_value());
    EXPECT_NE(CourseFileHash(1), CourseFileHash(2));
    EXPECT_NE(CircuitFileHash(1), CircuitFileHash(2));
    EXPECT_FALSE(CourseFileHash(99).has_value());
}

}  // namespace
}  // namespace scenes::replays
