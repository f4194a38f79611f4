#include <gtest/gtest.h>

#include <array>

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
// With `last`, the window's picture at the end is kept there.
Watched WatchAt(const Replay& replay, double displayRate, window::FrontEnd& front,
                window::Picture* last = nullptr) {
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
    if (last != nullptr)
        *last = ShootPicture(front, "replay-ended.png");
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

// At its end the playback's last frame is dimmed under a card with the verdict, so the recording's
// buttons do not look as if they answered.
TEST(ReplayPlayback, TheEndDimsTheLastFrameUnderACardWithTheVerdict) {
    const Replay replay = RecordShortDrive(window::kSimulationFrameSeconds);
    OPEN_WINDOW_OR_SKIP(front, 640, 360);
    window::Picture last;
    ASSERT_TRUE(WatchAt(replay, 60, *front, &last).ended);
    auto pixel = [&](float x, float y) {
        const size_t at =
            (static_cast<size_t>(y) * static_cast<size_t>(last.width) + static_cast<size_t>(x)) * 4;
        return std::array<int, 3>{last.pixels[at], last.pixels[at + 1], last.pixels[at + 2]};
    };
    const window::ScreenRect card = window::ReplayControls::EndCard(640, 360);
    const unsigned colour = window::ReplayControls::kEndCardColour;
    EXPECT_EQ(pixel(card.left + 6, (card.top + card.bottom) / 2),
              (std::array<int, 3>{static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                                  static_cast<int>((colour >> 16) & 0xFF)}));
    // Outside the card everything is dark, the sky of the last frame too.
    for (const auto& channel : pixel(20, 140))
        EXPECT_LT(channel, 70);
}

}  // namespace
