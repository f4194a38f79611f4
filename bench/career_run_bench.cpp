// How fast the headless career run simulates, and how long the gameplay scene takes to build.
#include <benchmark/benchmark.h>

#include <string>

#include "TempFolder.h"
#include "app/career/CareerRun.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/time/Time.h"
#include "game/core/Numbering.h"
#include "game/core/SceneTable.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"

namespace {

void Prepare(engine::HeadlessRuntime& headless) {
    platform::ConnectPlatformServices(headless.runtime());
    scenes::RegisterBuildList(headless.runtime());
}

// A fresh save in a SQLite file plays every course in turn, as a player would (each run plays the
// furthest open level, which the run before opened): walk, drive, park, and a commit every frame.
// Counters (in wall-clock time): game seconds simulated per second, and time per level.
void BM_CareerRunEveryCourse(benchmark::State& state) {
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TempFolder folder;
        auto opened = engine::SqlitePreferenceStore::Open(folder.path() / "prefs.sqlite");
        if (folder.path().empty() || !opened.store) {
            state.SkipWithError(opened.problem.value_or("cannot create a temporary folder").c_str());
            return;
        }
        engine::RuntimeOptions options;
        options.store = opened.store.get();
        engine::HeadlessRuntime headless(options);
        Prepare(headless);
        state.ResumeTiming();
        for (int course = 1; course <= core::RampCount; ++course) {
            career::CareerRun run(headless, {});
            if (run.Run() != career::kRunCompleted || run.report().level != course) {
                state.SkipWithError(("course " + std::to_string(course) + ": " + run.Account()).c_str());
                return;
            }
        }
        gameSeconds += engine::Time::UnscaledTime();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["per_level"] = benchmark::Counter(
        core::RampCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BuildGameplayScene(benchmark::State& state) {
    engine::HeadlessRuntime headless;
    Prepare(headless);
    for (auto _ : state)
        headless.runtime().scenes().LoadScene(core::GamePlayScene);
}

BENCHMARK(BM_CareerRunEveryCourse)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_BuildGameplayScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
