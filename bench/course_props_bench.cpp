// What a course's coins, magnets, chests and props cost per headless frame of the game: a career level
// driven by the autopilot in the real gameplay scene, once with the courses as shipped and once with
// the same courses stripped of them. Only the driving frames are timed, the same number on both sides.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "RatioReporter.h"
#include "TempFolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"
#include "scenes/assets/Assets.h"
#include "scenes/levels/CourseLoader.h"
#include "scenes/play/CourseAutopilot.h"
#include "scenes/play/Play.h"

namespace {

namespace keys = core::keys;
namespace play = scenes::play;

constexpr double kFrame = 1.0 / 30.0;
// Twenty seconds of driving: the run-up, the first jumps and the pick-ups along them.
constexpr int kFrames = 600;

// The shipped courses into folder/levels, stripped of their pick-ups and props unless dressed.
bool CopyCourses(const std::filesystem::path& folder, bool dressed) {
    std::filesystem::create_directories(folder / "levels");
    for (int ramp = 1; ramp <= core::RampCount; ++ramp) {
        const std::string name = scenes::levels::CourseFileName(ramp);
        nlohmann::json course;
        std::ifstream(scenes::LevelDirectory() / name) >> course;
        if (!dressed) {
            for (const char* kind : {"coins", "magnets", "items", "props"})
                course.erase(kind);
        }
        std::ofstream(folder / "levels" / name) << course.dump(2);
    }
    return std::filesystem::exists(folder / "levels" / scenes::levels::CourseFileName(core::RampCount));
}

// A save that owns vehicle 1 and has the level open, started in the vehicle at the ramp's start and
// handed to the autopilot.
std::string StartDriving(engine::HeadlessRuntime& headless, int level) {
    platform::ConnectPlatformServices(headless.runtime());
    scenes::RegisterBuildList(headless.runtime());
    engine::Prefs::SetInt(keys::EconomyIntialized, 1);
    engine::Prefs::SetInt(keys::VehicleNumber(1), 1);
    engine::Prefs::SetInt(keys::RampNumber(level), 1);
    engine::Prefs::SetInt(keys::RampsUnlocked, level);
    const play::Pace pace{kFrame};
    for (const play::PlayResult& step :
         {play::StartCareerLevel(headless.runtime(), {level, 1}), play::WaitForLevel(headless, pace),
          play::WaitForRelease(headless, pace), play::EngageAutopilotOnLevelCourse()}) {
        if (!step.ok())
            return step.problem;
    }
    return {};
}

// Arguments: the level (its ramp), and 1 for the courses as shipped or 0 for them stripped.
void BM_CourseDrive(benchmark::State& state) {
    TempFolder assets;
    if (assets.path().empty() || !CopyCourses(assets.path(), state.range(1) != 0)) {
        state.SkipWithError("cannot write the courses to a temporary folder");
        return;
    }
    ::setenv("SKYRAMP_ASSET_DIR", assets.path().c_str(), 1);
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::HeadlessRuntime headless;
        if (std::string problem = StartDriving(headless, level); !problem.empty()) {
            state.SkipWithError(problem.c_str());
            break;
        }
        auto begin = std::chrono::steady_clock::now();
        headless.Step(kFrames, kFrame);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    ::unsetenv("SKYRAMP_ASSET_DIR");
    state.counters["per_frame"] = benchmark::Counter(
        kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_CourseDrive)
    ->Args({20, 0})
    ->Args({20, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(3)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace

SKYRAMP_BENCHMARK_MAIN_WITH_RATIOS({"BM_CourseDrive/20/1", "BM_CourseDrive/20/0"},
                                   {"BM_CourseDrive/1/1", "BM_CourseDrive/1/0"})
