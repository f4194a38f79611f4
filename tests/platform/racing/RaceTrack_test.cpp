#include "platform/racing/RaceTrack.h"

#include <gtest/gtest.h>

#include "platform/racing/RaceOpponent.h"

namespace {

using engine::Vector3;
using platform::racing::LapProgress;
using platform::racing::RaceTrack;

// A 100 x 50 m rectangle run clockwise seen from above, from the finish line at the origin.
RaceTrack Rectangle() {
    return RaceTrack({{{0, 0, 0}, 80}, {{0, 0, 100}, 40}, {{50, 0, 100}, 80}, {{50, 0, 0}, 40}});
}

TEST(LapProgressTest, CountsALapFromBehindTheLineAndNotAReverseCrossing) {
    const RaceTrack track = Rectangle();
    ASSERT_FLOAT_EQ(track.Length(), 300);

    // On the grid, 10 m behind the line: the lap is still ahead.
    LapProgress forward(track, {10, 0, 0});
    EXPECT_FLOAT_EQ(forward.Covered(), -10);
    for (float along = -8; along <= 300; along += 2)
        forward.Update(track, track.PositionAt(along));
    EXPECT_NEAR(forward.Covered(), 300, 0.01);

    // Backwards over the line from the grid: further from a finish, not nearer.
    LapProgress backward(track, {10, 0, 0});
    for (float along = -12; along >= -40; along -= 2)
        backward.Update(track, track.PositionAt(along));
    EXPECT_NEAR(backward.Covered(), -40, 0.01);
}

TEST(LapProgressTest, ACarBesideTheLineIsPlacedOnItsNearestLeg) {
    const RaceTrack track = Rectangle();
    LapProgress progress(track, {0, 0, 1});
    progress.Update(track, {-3, 0, 20});
    EXPECT_NEAR(progress.Covered(), 20, 0.01);
    EXPECT_NEAR(progress.Offset(), 3, 0.01);
}

TEST(RaceTrackTest, ADrivingPathFollowsEveryCornerAtThePaceAsked) {
    const RaceTrack track = Rectangle();
    const auto path = track.DrivingPath(-10, 320, 0.5f);
    ASSERT_GE(path.size(), 6u);
    EXPECT_NEAR(path.front().position.x(), 10, 0.01);  // from the grid spot
    EXPECT_FLOAT_EQ(path.front().speedKmh, 20);        // the last leg's 40 at half pace
    EXPECT_NEAR(path[1].position.x(), 0, 0.01);        // the finish line's corner
    EXPECT_NEAR(path.back().position.z(), 20, 0.01);   // 20 m into the second lap
}

TEST(OpponentPaceTest, RisesWithTheDifficultyForEveryOpponent) {
    for (int opponent = 0; opponent < 3; ++opponent) {
        for (int difficulty = 0; difficulty < 5; ++difficulty)
            EXPECT_LT(platform::racing::OpponentPace(difficulty, opponent),
                      platform::racing::OpponentPace(difficulty + 1, opponent));
    }
}

}  // namespace
