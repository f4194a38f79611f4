// How fast a race with four vehicles simulates headless, against the single-vehicle career run in the
// same program. Each iteration's time is wall seconds per game second, so a ratio line reads as the
// race's cost over the career's for the same stretch of game time. The whole race counts the building
// of the gameplay scene, as the career figure does for each course; on the track counts from the grid.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

#include "RatioReporter.h"
#include "app/career/CareerRun.h"
#include "app/career/RaceRun.h"
#include "engine/random/Random.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/time/Time.h"
#include "game/core/Numbering.h"
#include "platform/racing/RaceManager.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"
#include "scenes/play/RacePlay.h"

namespace {

// Four racers from this level on.
constexpr int kFourCarRace = 9;
constexpr double kTimeoutSeconds = 600;

// Runs `prepare` untimed, then `play`, in a fresh headless runtime per iteration; false from either
// skips the benchmark.
using Play = std::function<bool(engine::HeadlessRuntime&)>;
void MeasureGameTime(benchmark::State& state, const Play& prepare, const Play& play) {
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        engine::HeadlessRuntime headless;
        platform::ConnectPlatformServices(headless.runtime());
        scenes::RegisterBuildList(headless.runtime());
        if (!prepare(headless))
            return;
        const double gameAtStart = engine::Time::UnscaledTime();
        const auto start = std::chrono::steady_clock::now();
        if (!play(headless))
            return;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double game = engine::Time::UnscaledTime() - gameAtStart;
        state.SetIterationTime(wall / game);
        gameSeconds += game;
        wallSeconds += wall;
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
}

// The career figure: a fresh save plays every course in turn, one vehicle on the road.
bool Nothing(engine::HeadlessRuntime&) {
    return true;
}

void BM_CareerRunEveryCourse(benchmark::State& state) {
    MeasureGameTime(state, Nothing, [&state](engine::HeadlessRuntime& headless) {
        for (int course = 1; course <= core::RampCount; ++course) {
            career::CareerRun run(headless, {});
            if (run.Run() != career::kRunCompleted) {
                state.SkipWithError(("course " + std::to_string(course) + ": " + run.Account()).c_str());
                return false;
            }
        }
        return true;
    });
}

// The player's autopilot and three opponents, from the grid until every racer has finished.
void BM_RaceFourVehicles(benchmark::State& state) {
    MeasureGameTime(state, Nothing, [&state](engine::HeadlessRuntime& headless) {
        engine::Random::Seed(1);
        career::RaceRun race(headless, {kFourCarRace});
        if (race.Run() != career::kRunCompleted || race.report().racers.size() != 4) {
            state.SkipWithError(race.Account().c_str());
            return false;
        }
        return true;
    });
}

// The same race from the loaded scene on: the lights, the lap and every racer's finish.
void BM_RaceFourVehiclesOnTrack(benchmark::State& state) {
    namespace play = scenes::play;
    const play::Pace pace;
    const auto skip = [&state](const std::string& problem) {
        state.SkipWithError(problem.c_str());
        return false;
    };
    const Play load = [&](engine::HeadlessRuntime& headless) {
        engine::Random::Seed(1);
        const play::PlayResult started = play::StartRaceLevel(headless.runtime(), kFourCarRace);
        const play::PlayResult loaded = started.ok() ? play::WaitForLevel(headless, pace) : started;
        return loaded.ok() || skip(loaded.problem);
    };
    const Play race = [&](engine::HeadlessRuntime& headless) {
        if (play::PlayResult lights = play::WaitForRaceStart(headless, pace); !lights.ok())
            return skip(lights.problem);
        if (play::PlayResult engaged = play::EngageAutopilotOnRaceCircuit(); !engaged.ok())
            return skip(engaged.problem);
        if (play::WaitForRaceEnd(headless, kTimeoutSeconds, pace) != play::RaceEnd::Finished ||
            !play::WaitForEveryRacer(headless, kTimeoutSeconds, pace) ||
            play::LiveRace()->racers().size() != 4)
            return skip("not every racer finished");
        return true;
    };
    MeasureGameTime(state, load, race);
}

BENCHMARK(BM_CareerRunEveryCourse)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_RaceFourVehicles)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_RaceFourVehiclesOnTrack)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

SKYRAMP_BENCHMARK_MAIN_WITH_RATIOS({"BM_RaceFourVehicles", "BM_CareerRunEveryCourse"},
                                   {"BM_RaceFourVehiclesOnTrack", "BM_CareerRunEveryCourse"})
