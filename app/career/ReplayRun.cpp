/*
 * Plays a recorded run back in a fresh headless runtime and turns the verdict into a status and
 * one line. PlayBack and PlayBackFile differ only in where the player comes from; both end in
 * Play, which starts it, steps until it is done and then asks for the verdict.
 */
#include "app/career/ReplayRun.h"

#include "engine/runtime/HeadlessRuntime.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"
#include "scenes/replays/ReplayFile.h"
#include "scenes/replays/ReplayPlayer.h"

namespace career {

using scenes::replays::ReplayPlayer;

namespace {

ReplayOutcome Play(ReplayPlayer& player) {
    engine::HeadlessRuntime headless;
    if (std::optional<ReplayOutcome> refused = StartPlayBack(player, headless.runtime()))
        return *refused;
    // The step length comes from the recording, because frames of another length would not repeat
    // the same run.
    const double frameSeconds = player.replay().header.frameSeconds;
    while (!player.Done())
        headless.Step(1, frameSeconds);
    scenes::replays::ReplayVerdict verdict = player.Verdict();
    return {verdict.matched ? kReplayMatched : kReplayMismatched, verdict.line};
}

}  // namespace

std::optional<ReplayOutcome> StartPlayBack(ReplayPlayer& player, engine::Runtime& runtime) {
    // Asked before the runtime is given services or scenes, so an outdated replay costs no start.
    if (auto outOfDate = player.OutOfDate())
        return ReplayOutcome{kReplayMismatched, *outOfDate};
    platform::ConnectPlatformServices(runtime);
    scenes::RegisterBuildList(runtime);
    if (std::string problem = player.Start(runtime); !problem.empty())
        return ReplayOutcome{kReplayUnusable, problem};
    return std::nullopt;
}

ReplayOutcome PlayBack(const scenes::replays::Replay& replay) {
    ReplayPlayer player(replay);
    return Play(player);
}

ReplayOutcome PlayBackFile(const std::filesystem::path& path) {
    scenes::replays::ReplayOpenResult opened = ReplayPlayer::Open(path);
    if (!opened.ok())
        return {kReplayUnusable, opened.problem};
    return Play(*opened.player);
}

}  // namespace career
