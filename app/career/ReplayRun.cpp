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
    if (auto outOfDate = player.OutOfDate())
        return {kReplayMismatched, *outOfDate};
    engine::HeadlessRuntime headless;
    platform::ConnectPlatformServices(headless.runtime());
    scenes::RegisterBuildList(headless.runtime());
    if (std::string problem = player.Start(headless.runtime()); !problem.empty())
        return {kReplayUnusable, problem};
    const double frameSeconds = player.replay().header.frameSeconds;
    while (!player.Done())
        headless.Step(1, frameSeconds);
    scenes::replays::ReplayVerdict verdict = player.Verdict();
    return {verdict.matched ? kReplayMatched : kReplayMismatched, verdict.line};
}

}  // namespace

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
