#include "app/window/WindowEntry.h"

#include <gtest/gtest.h>

#include "engine/runtime/HeadlessRuntime.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"
#include "scenes/play/Play.h"
#include "scenes/replays/ReplayPlayer.h"
#include "scenes/replays/RunRecorder.h"
#include "support/window/WindowTestSupport.h"

namespace {

void Prepare(engine::Runtime& runtime) {
    platform::ConnectPlatformServices(runtime);
    scenes::RegisterBuildList(runtime);
}

// Half a second of level 1 from its start, as the window records it.
scenes::replays::Replay RecordHalfASecond() {
    engine::HeadlessRuntime headless;
    Prepare(headless.runtime());
    scenes::replays::RunRecorder recorder;
    EXPECT_TRUE(scenes::play::StartCareerLevel(headless.runtime(), {1, std::nullopt}).ok());
    EXPECT_EQ(recorder.Start(headless.runtime(), {scenes::replays::RunMode::Career, 1, 0},
                             window::kSimulationFrameSeconds),
              "");
    headless.Step(30, window::kSimulationFrameSeconds);
    return recorder.Finish();
}

// The table's replay builds its own controls and hands the finish their verdict once the playback has
// reached the recording's end; what the finish says is the program's status.
TEST(WindowEntry, AWatchedReplayGivesTheFinishItsVerdict) {
    { OPEN_WINDOW_OR_SKIP(probe, 64, 64); }
    const scenes::replays::Replay replay = RecordHalfASecond();
    engine::HeadlessRuntime headless;
    Prepare(headless.runtime());
    scenes::replays::ReplayPlayer player(replay);
    ASSERT_EQ(player.Start(headless.runtime()), "");
    window::WindowOptions options;
    options.width = 160;
    options.height = 90;
    options.mute = true;
    options.screenshotPath = PicturePath("watched-to-its-end.png").string();
    options.screenshotFrames = 60;
    window::ReplayVerdict seen{-1, false, false};
    const int returned = skyramp_window_entry()->watchReplay(
        headless.runtime(), headless.clock(), player, options, [&](const window::ReplayVerdict& verdict) {
            seen = verdict;
            return 42;
        });
    EXPECT_EQ(returned, 42);
    EXPECT_EQ(seen.status, 0);
    EXPECT_TRUE(seen.given);
    EXPECT_TRUE(seen.matched);
}

}  // namespace
