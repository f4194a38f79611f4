// How fast the headless career run simulates, and how long the gameplay scene takes to build.
#include <benchmark/benchmark.h>

#include "app/career/CareerRun.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/time/Time.h"
#include "game/gameplay/SceneTable.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"

namespace {

void Prepare(engine::HeadlessRuntime& headless) {
    platform::ConnectPlatformServices(headless.runtime());
    scenes::RegisterBuildList(headless.runtime());
}

// Game seconds simulated per wall-clock second over a whole level (walk, drive, park).
void BM_CareerRunLevelOne(benchmark::State& state) {
    double gameSeconds = 0;
    for (auto _ : state) {
        engine::HeadlessRuntime headless;
        Prepare(headless);
        career::CareerRun run(headless, {});
        if (run.Run() != career::kRunCompleted) {
            state.SkipWithError(run.Account().c_str());
            return;
        }
        gameSeconds += engine::Time::UnscaledTime();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

void BM_BuildGameplayScene(benchmark::State& state) {
    engine::HeadlessRuntime headless;
    Prepare(headless);
    for (auto _ : state)
        headless.runtime().scenes().LoadScene(gameplay::GamePlayScene);
}

BENCHMARK(BM_CareerRunLevelOne)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BuildGameplayScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
