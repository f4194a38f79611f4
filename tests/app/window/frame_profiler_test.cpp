#include "app/window/FrameProfiler.h"

#include <gtest/gtest.h>

namespace {

using window::FramePass;

// A clock the test moves by hand, and a count of the waits for the GPU.
struct FakeGpu {
    double now = 100.0;
    int waits = 0;
    window::FrameProfiler Profiler() {
        return window::FrameProfiler([this] { return now; }, [this] { ++waits; });
    }
};

TEST(FrameProfilerTest, EachPassIsChargedItsOwnTimeAveragedOverHalfASecond) {
    FakeGpu gpu;
    window::FrameProfiler profiler = gpu.Profiler();
    profiler.SetEnabled(true);
    // Eight frames of 62.5 ms (times a double holds exactly): 7.8125 ms of logic, 31.25 of opaque
    // drawing, 23.4375 of interface.
    for (int frame = 0; frame < 8; ++frame) {
        profiler.Start();
        gpu.now += 0.0078125;
        profiler.Charge(FramePass::Logic);
        gpu.now += 0.03125;
        profiler.Charge(FramePass::Opaque);
        gpu.now += 0.0234375;
        profiler.Charge(FramePass::Interface);
        EXPECT_EQ(profiler.FramesPerSecond(), 0) << "nothing is shown before half a second has passed";
        profiler.EndFrame();
    }
    EXPECT_NEAR(profiler.Milliseconds(FramePass::Logic), 7.8125, 1e-9);
    EXPECT_NEAR(profiler.Milliseconds(FramePass::Opaque), 31.25, 1e-9);
    EXPECT_NEAR(profiler.Milliseconds(FramePass::Interface), 23.4375, 1e-9);
    EXPECT_EQ(profiler.Milliseconds(FramePass::Shadows), 0);
    EXPECT_NEAR(profiler.FramesPerSecond(), 16.0, 1e-9);
    EXPECT_EQ(gpu.waits, 32) << "every pass waits for the GPU before it is charged";
}

TEST(FrameProfilerTest, OffItNeitherWaitsForTheGpuNorKeepsOldFigures) {
    FakeGpu gpu;
    window::FrameProfiler profiler = gpu.Profiler();
    profiler.Start();
    gpu.now += 1.0;
    profiler.Charge(FramePass::Opaque);
    profiler.EndFrame();
    EXPECT_EQ(gpu.waits, 0);
    EXPECT_EQ(profiler.Milliseconds(FramePass::Opaque), 0);

    profiler.SetEnabled(true);
    profiler.Start();
    gpu.now += 0.6;
    profiler.Charge(FramePass::Opaque);
    profiler.EndFrame();
    ASSERT_NEAR(profiler.Milliseconds(FramePass::Opaque), 600.0, 1e-6);
    profiler.SetEnabled(false);
    profiler.SetEnabled(true);
    EXPECT_EQ(profiler.Milliseconds(FramePass::Opaque), 0) << "a new showing starts from nothing";
}

}  // namespace
