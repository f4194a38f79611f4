/*
 * Runs the profiler on a clock moved by hand, with counted GPU waits and queued fragment figures,
 * so its results can be worked out exactly. Start opens a frame, Charge books what has gone by
 * since the previous mark to one pass, and EndFrame closes the frame. Averages appear once half a
 * second has been gathered. The callbacks refer to the test's own variables, which must therefore
 * outlive the profiler.
 */
#include "app/window/FrameProfiler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using window::FramePass;

// A clock the test moves by hand, and a count of the waits for the GPU.
struct FakeGpu {
    // Starts away from zero, so that time measured from a zero mark would come out 100 s too long.
    double now = 100.0;
    int waits = 0;
    // Both callbacks hold this object's address, so it must stay in place while the profiler is
    // used.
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
        // Still zero in the eighth frame: its 62.5 ms complete the half second, but the figures
        // are worked out in EndFrame.
        EXPECT_EQ(profiler.FramesPerSecond(), 0) << "nothing is shown before half a second has passed";
        profiler.EndFrame();
    }
    EXPECT_NEAR(profiler.Milliseconds(FramePass::Logic), 7.8125, 1e-9);
    EXPECT_NEAR(profiler.Milliseconds(FramePass::Opaque), 31.25, 1e-9);
    EXPECT_NEAR(profiler.Milliseconds(FramePass::Interface), 23.4375, 1e-9);
    EXPECT_EQ(profiler.Milliseconds(FramePass::Shadows), 0);
    // Eight frames in 0.5 s.
    EXPECT_NEAR(profiler.FramesPerSecond(), 16.0, 1e-9);
    // Four waits in each of the eight frames: one for each of the three charges and one more for
    // the frame.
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
    // One frame longer than half a second is enough to bring out figures.
    gpu.now += 0.6;
    profiler.Charge(FramePass::Opaque);
    profiler.EndFrame();
    ASSERT_NEAR(profiler.Milliseconds(FramePass::Opaque), 600.0, 1e-6);
    profiler.SetEnabled(false);
    profiler.SetEnabled(true);
    EXPECT_EQ(profiler.Milliseconds(FramePass::Opaque), 0) << "a new showing starts from nothing";
}

TEST(FrameProfilerTest, TurnedOnMidFrameItChargesOnlyTheTimeSinceThen) {
    FakeGpu gpu;
    window::FrameProfiler profiler = gpu.Profiler();
    // There is no Start after this, as when the profiler is switched on in the middle of a frame.
    // The first charge must count from here, giving 250 ms.
    profiler.SetEnabled(true);
    gpu.now += 0.25;
    profiler.Charge(FramePass::Logic);
    gpu.now += 0.25;
    profiler.Charge(FramePass::Opaque);
    profiler.EndFrame();
    EXPECT_NEAR(profiler.Milliseconds(FramePass::Logic), 250.0, 1e-6);
}

}  // namespace

namespace {

// Hands out the fragments the test queues, one figure per Restart, and notes when it was stopped.
struct FakeCounter : window::FragmentCounter {
    std::vector<double> next;
    // Points at the test's own variable, because the counter itself is handed over to the
    // profiler.
    int* stops;
    explicit FakeCounter(int* stopCount) : stops(stopCount) {}
    double Restart() override {
        // An empty queue counts as no fragments drawn.
        if (next.empty())
            return 0;
        double value = next.front();
        next.erase(next.begin());
        return value;
    }
    void Stop() override { ++*stops; }
};

TEST(FrameProfilerTest, FragmentsArePerPassAveragesAndUnknownWhereTheDriverDoesNotCount) {
    struct Case {
        const char* name;
        // The figure taken at Start belongs to no pass; the other three go to the passes in the
        // order they are charged.
        std::vector<double> perFrame;  // Start, then the Charge of logic, opaque and interface
        double opaque, interface;
    };
    const Case cases[] = {
        {"counted", {0, 0, 3000, 500}, 3000, 500},
        {"not counted", {-1, -1, -1, -1}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double now = 0;
        int stops = 0;
        auto counter = std::make_unique<FakeCounter>(&stops);
        // Taken before the move below; it stays valid because moving the unique_ptr leaves the
        // counter where it is.
        FakeCounter& fake = *counter;
        window::FrameProfiler profiler([&] { return now; }, [] {}, std::move(counter));
        profiler.SetEnabled(true);
        for (int frame = 0; frame < 2; ++frame) {
            fake.next.insert(fake.next.end(), c.perFrame.begin(), c.perFrame.end());
            profiler.Start();
            for (FramePass pass : {FramePass::Logic, FramePass::Opaque, FramePass::Interface})
                profiler.Charge(pass);
            // Two frames of 0.3 s pass the half second at the second EndFrame, so the averages are
            // over both: 3000 and 3000 give 3000.
            now += 0.3;
            profiler.EndFrame();
        }
        // Figures of -1 must come through as -1, not as a count of zero.
        EXPECT_EQ(profiler.Fragments(FramePass::Opaque), c.opaque);
        EXPECT_EQ(profiler.Fragments(FramePass::Interface), c.interface);
        profiler.SetEnabled(false);
        EXPECT_EQ(stops, 1) << "turning the profiler off ends the count, so others can count";
        EXPECT_LT(profiler.Fragments(FramePass::Opaque), 0) << "off, nothing is known";
    }
}

}  // namespace
