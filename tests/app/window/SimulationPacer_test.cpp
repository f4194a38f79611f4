/*
 * Checks that the number of simulation frames follows the game time handed to the pacer, not the
 * number of draws, and how stalls, pausing and speed change it.
 */
#include <gtest/gtest.h>

#include "app/window/SimulationPacer.h"

namespace window {
namespace {

int FramesOver(SimulationPacer& pacer, double displayRate, double seconds) {
    int frames = 0;
    // Adding 0.5 rounds to the nearest draw: 10 s at 59.94 a second is 599.4, so 599 draws.
    const int draws = static_cast<int>(seconds * displayRate + 0.5);
    for (int i = 0; i < draws; ++i)
        frames += pacer.FramesDue(1.0 / displayRate);
    return frames;
}

TEST(SimulationPacer, RunsTheSameFramesWhateverTheDisplayRate) {
    for (double rate : {30.0, 60.0, 144.0, 59.94}) {
        SimulationPacer pacer;
        const int frames = FramesOver(pacer, rate, 10.0);
        // Those 599 draws cover about 9.993 s, or 599.6 frames, hence the tolerance of one.
        EXPECT_NEAR(frames, 600, 1) << rate << " frames a second";
    }
}

TEST(SimulationPacer, CatchesUpALittleAfterAStallAndStandsStillWhenPaused) {
    SimulationPacer pacer;
    EXPECT_EQ(pacer.FramesDue(5.0), 6);  // a tenth of a second, not five
    pacer.SetPaused(true);
    EXPECT_EQ(FramesOver(pacer, 60, 1), 0);
    pacer.SetPaused(false);
    pacer.SetSpeed(4);
    EXPECT_NEAR(FramesOver(pacer, 60, 1), 240, 1);
    pacer.SetSpeed(-1);  // refused: back to real time
    EXPECT_EQ(pacer.speed(), 1);
}

}  // namespace
}  // namespace window
