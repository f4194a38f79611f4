#include <gtest/gtest.h>

#include "app/window/ReplayControls.h"
#include "app/window/SimulationPacer.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/core/PrefsKeys.h"
#include "platform/services/PlatformServices.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/BuildList.h"
#include "scenes/play/Play.h"
#include "scenes/replays/ReplayPlayer.h"
#include "scenes/replays/RunRecorder.h"
#include "support/window/WindowTestSupport.h"

namespace {

using scenes::replays::Replay;

void Prepare(engine::Runtime& runtime) {
    platform::ConnectPlatformServices(runtime);
    scenes::RegisterBuildList(runtime);
}

// Two and a half seconds of level 1 in the first vehicle at the ramp's start, gas held, a steer to the
// left in the middle, recorded in frames of `frameSeconds`.
Replay RecordShortDrive(double frameSeconds) {
    engine::RuntimeOptions seeded;
    seeded.seed = 11;
    engine::HeadlessRuntime headless(seeded);
    Prepare(headless.runtime());
    engine::Prefs::SetInt(core::keys::VehicleNumber(1), 1);
    scenes::replays::RunRecorder recorder;
    EXPECT_TRUE(scenes::play::StartCareerLevel(headless.runtime(), {1, 1}).ok());
    EXPECT_EQ(recorder.Start(headless.runtime(), {scenes::replays::RunMode::Career, 1, 1}, frameSeconds), "");
    engine::InputState& input = headless.runtime().input();
    input.SetAxis(platform::vehicle::kThrottleAxis, 1);
    headless.Step(static_cast<int>(1 / frameSeconds), frameSeconds);
    input.SetAxis(platform::vehicle::kSteerAxis, -0.6f);
    headless.Step(static_cast<int>(0.5 / frameSeconds), frameSeconds);
    input.SetAxis(platform::vehicle::kSteerAxis, 0);
    // An odd count: at 30 a second two frames run per drawing, and the playback must stop on the last.
    headless.Step(static_cast<int>(1 / frameSeconds) + 1, frameSeconds);
    return recorder.Finish();
}

struct Watched {
    bool ended = false;
    bool matched = false;
    std::string verdict;
};

// Plays the run back in an offscreen window drawn `displayRate` times a second of game time.
Watched WatchAt(const Replay& replay, double displayRate, window::FrontEnd& front) {
    engine::HeadlessRuntime headless;
    Prepare(headless.runtime());
    scenes::replays::ReplayPlayer player(replay);
    EXPECT_EQ(player.Start(headless.runtime()), "");
    window::ReplayControls controls(player);
    const double frameSeconds = replay.header.frameSeconds;
    window::SimulationPacer pacer(frameSeconds);
    const window::WindowRun run{&headless.runtime(), &headless.clock(), &controls, frameSeconds};
    front.WatchReplay(&controls);
    for (int drawn = 0; !controls.paused() && drawn < 4000; ++drawn) {
        front.PollEvents();
        window::RunSimulationFrames(run, pacer.FramesDue(1.0 / displayRate));
        front.Draw();
        front.Present();
    }
    front.WatchReplay(nullptr);
    return {controls.paused(), controls.matched(), controls.verdict()};
}

TEST(ReplayPlayback, ARunPlayedBackInTheWindowMatchesAt30_60And144FramesASecond) {
    const Replay replay = RecordShortDrive(window::kSimulationFrameSeconds);
    OPEN_WINDOW_OR_SKIP(front, 160, 90);
    for (double rate : {30.0, 60.0, 144.0}) {
        const Watched watched = WatchAt(replay, rate, *front);
        EXPECT_TRUE(watched.ended) << rate;
        EXPECT_TRUE(watched.matched) << rate << " frames a second: " << watched.verdict;
    }
}

// The headless run's frames are twice the window's: watched, they are stepped at their own length.
TEST(ReplayPlayback, AHeadlessRecordingMatchesInTheWindowToo) {
    const Replay replay = RecordShortDrive(1.0 / 30.0);
    OPEN_WINDOW_OR_SKIP(front, 160, 90);
    const Watched watched = WatchAt(replay, 60, *front);
    EXPECT_TRUE(watched.ended);
    EXPECT_TRUE(watched.matched) << watched.verdict;
}

}  // namespace
