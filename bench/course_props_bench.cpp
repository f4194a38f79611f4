// What a course's coins, magnets, chests and props cost per headless frame: a course as shipped against
// the same course stripped of them, each driven by vehicle 1 under the autopilot over the same stretch.
#include <benchmark/benchmark.h>

#include <string>

#include "RatioReporter.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "platform/services/PlatformServices.h"
#include "platform/vehicle/VehicleAutopilot.h"
#include "scenes/assets/Assets.h"
#include "scenes/gameplay/Courses.h"
#include "scenes/gameplay/Vehicles.h"
#include "scenes/levels/CourseLoader.h"

namespace {

// Twenty seconds of driving: the run-up, the first jumps and the pick-ups along them.
constexpr int kFrames = 1200;

scenes::levels::Course Stripped(scenes::levels::Course course) {
    course.coins.clear();
    course.magnets.clear();
    course.items.clear();
    course.props.clear();
    return course;
}

// Builds the course and vehicle 1 on its start point, driving the course's autopilot path.
void BuildDrive(engine::HeadlessRuntime& headless, const scenes::levels::Course& course) {
    headless.BuildScene([&] {
        scenes::gameplay_scene::CourseParents parents;
        parents.palette = scenes::gameplay_scene::GamePalette();
        scenes::levels::CourseHandles built = scenes::gameplay_scene::BuildGameCourse(course, parents);
        engine::GameObject* vehicle = scenes::gameplay_scene::BuildConfiguredVehicle(nullptr, 1);
        const engine::Transform& start = built.startPoint->transform();
        vehicle->transform().SetPositionAndRotation(start.Position(), start.Rotation());
        auto* autopilot = vehicle->AddComponent<platform::vehicle::VehicleAutopilot>();
        (void)autopilot->SetPath(built.autopilotPath);
        vehicle->SetActive(true);
    });
}

// Arguments: the ramp, and 1 for the course as shipped or 0 for it stripped.
void BM_CourseDrive(benchmark::State& state) {
    scenes::levels::CourseResult loaded =
        scenes::levels::LoadCourse(scenes::LevelDirectory(), static_cast<int>(state.range(0)));
    if (!loaded.ok()) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    const scenes::levels::Course course = state.range(1) != 0 ? loaded.course() : Stripped(loaded.course());
    for (auto _ : state) {
        state.PauseTiming();
        engine::HeadlessRuntime headless;
        platform::ConnectPlatformServices(headless.runtime());
        BuildDrive(headless, course);
        state.ResumeTiming();
        headless.Step(kFrames);
    }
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
    ->UseRealTime();

}  // namespace

SKYRAMP_BENCHMARK_MAIN_WITH_RATIOS({"BM_CourseDrive/20/1", "BM_CourseDrive/20/0"},
                                   {"BM_CourseDrive/1/1", "BM_CourseDrive/1/0"})
