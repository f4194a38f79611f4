// What recording costs a headless career run, and how fast a replay runs against the run itself, on
// the first ten courses, each from a save that has just opened it. Times are wall time per game second
// simulated, since a recorded run drives on rounded controls and so may take a little more or less game
// time than the plain one. Ratios in one run on one machine: recorded / plain (the recorder's cost) and
// replay / plain.
#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "app/career/CareerRun.h"
#include "app/career/ReplayRun.h"
#include "app/career/RunRecording.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/time/Time.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"
#include "scenes/replays/ReplayFile.h"
#include "support/OpenCourse.h"

namespace {

constexpr int kCourses = 10;

// Plays course `level` from a fresh save that has it open; with a recording, returns the run. The game
// seconds simulated, or nothing when the level was not completed.
std::optional<double> PlayCourse(int level, bool record, scenes::replays::Replay* replay = nullptr) {
    engine::HeadlessRuntime headless;
    platform::ConnectPlatformServices(headless.runtime());
    scenes::RegisterBuildList(headless.runtime());
    OpenCourseWithVehicleOne(level);
    career::CareerRunOptions options;
    options.level = level;
    career::RunRecording recording;
    if (record && !recording.StartCareer(headless, options).empty())
        return std::nullopt;
    career::CareerRun run(headless, options);
    const bool completed = run.Run() == career::kRunCompleted;
    const double gameSeconds = engine::Time::UnscaledTime();
    if (record) {
        scenes::replays::Replay recorded = recording.Finish();
        benchmark::DoNotOptimize(scenes::replays::EncodeReplay(recorded));
        if (replay != nullptr)
            *replay = std::move(recorded);
    }
    return completed ? std::optional(gameSeconds) : std::nullopt;
}

// Each iteration's time is the wall time per game second of all its runs.
template <class Play>
void PerGameSecond(benchmark::State& state, Play play) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        double gameSeconds = 0;
        for (int level = 1; level <= kCourses; ++level) {
            const std::optional<double> played = play(level);
            if (!played) {
                state.SkipWithError(("course " + std::to_string(level) + " did not play through").c_str());
                return;
            }
            gameSeconds += *played;
        }
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(wall.count() / gameSeconds);
    }
}

void BM_HeadlessCareer(benchmark::State& state) {
    PerGameSecond(state, [](int level) { return PlayCourse(level, false); });
}

void BM_HeadlessCareerRecorded(benchmark::State& state) {
    PerGameSecond(state, [](int level) { return PlayCourse(level, true); });
}

void BM_Replay(benchmark::State& state) {
    std::vector<scenes::replays::Replay> replays(kCourses);
    for (int level = 1; level <= kCourses; ++level) {
        if (!PlayCourse(level, true, &replays[level - 1])) {
            state.SkipWithError(("course " + std::to_string(level) + " was not completed").c_str());
            return;
        }
    }
    PerGameSecond(state, [&replays](int level) -> std::optional<double> {
        const scenes::replays::Replay& replay = replays[level - 1];
        if (career::PlayBack(replay).status != career::kReplayMatched)
            return std::nullopt;
        return replay.frames * replay.header.frameSeconds;
    });
}

BENCHMARK(BM_HeadlessCareer)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_HeadlessCareerRecorded)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK(BM_Replay)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1)->Repetitions(5);

}  // namespace

SKYRAMP_BENCHMARK_MAIN_WITH_RATIOS({"BM_HeadlessCareerRecorded", "BM_HeadlessCareer"},
                                   {"BM_Replay", "BM_HeadlessCareer"});
