#include "scenes/replays/RunRecorder.h"

#include <gtest/gtest.h>

#include "engine/runtime/HeadlessRuntime.h"
#include "scenes/replays/ReplayFile.h"

namespace scenes::replays {
namespace {

// A run that goes on past the longest recording is kept as it stood there, so its file still reads.
TEST(RunRecorder, StopsTakingFramesAtTheLongestRunAndTheFileStillReads) {
    engine::HeadlessRuntime headless;
    constexpr double kFrame = 1.0 / 3.0;
    RunRecorder recorder;
    ASSERT_EQ(recorder.Start(headless.runtime(), {RunMode::FirstScene, 0, 0}, kFrame), "");
    headless.Step(static_cast<int>(MostFrames(kFrame)) + 30, kFrame);
    const Replay run = recorder.Finish();
    EXPECT_EQ(run.frames, MostFrames(kFrame));
    const ReplayReadResult read = DecodeReplay(EncodeReplay(run));
    EXPECT_TRUE(read.ok()) << read.problem;
}

}  // namespace
}  // namespace scenes::replays
