// How fast a race with four vehicles simulates headless, against the single-vehicle career run in the
// same program. Each iteration's time is wall seconds per game second, so the ratio line reads as the
// race's cost over the career's for the same stretch of game time.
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
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"

namespace {

// Four racers from this level on.
constexpr int kFourCarRace = 9;

// Runs `play` in a fresh headless runtime per iteration; false from it skips the benchmark.
void MeasureGameTime(benchmark::State& state, const std::function<bool(engine::HeadlessRuntime&)>& play) {
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        engine::HeadlessRuntime headless;
        platform::ConnectPlatformServices(headless.runtime());
        scenes::RegisterBuildList(headless.runtime());
        const auto start = std::chrono::steady_clock::now();
        if (!play(headless))
            return;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double game = engine::Time::UnscaledTime();
        state.SetIterationTime(wall / game);
        gameSeconds += game;
        wallSeconds += wall;
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
}

// The career figure: a fresh save plays every course in turn, one vehicle on the road.
void BM_CareerRunEveryCourse(benchmark::State& state) {
    MeasureGameTime(state, [&state](engine::HeadlessRuntime& headless) {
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
    MeasureGameTime(state, [&state](engine::HeadlessRuntime& headless) {
        engine::Random::Seed(1);
        career::RaceRun race(headless, {kFourCarRace});
        if (race.Run() != career::kRunCompleted || race.report().racers.size() != 4) {
            state.SkipWithError(race.Account().c_str());
            return false;
        }
        return true;
    });
}

BENCHMARK(BM_CareerRunEveryCourse)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_RaceFourVehicles)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

SKYRAMP_BENCHMARK_MAIN_WITH_RATIOS({"BM_RaceFourVehicles", "BM_CareerRunEveryCourse"})
