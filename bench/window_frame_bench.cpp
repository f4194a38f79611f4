// Frames per second of career level 1 (and of the front end's demo level) in an offscreen window
// (1280x720, a portrait phone's 800x1280 and 2560x1440), the whole frame from polling events to the
// presented picture, and how it divides between the game logic (Runtime::Frame), drawing (scene,
// widgets and the wait for the GPU to finish) and present. Every run draws the same fixed count of
// frames of the same drive.
// cpu_ms is the CPU time of the whole process per frame (every thread, the rasterizer's included): less
// swayed by other programs on the machine than the wall-clock figures. main_cpu_ms is the main thread's
// share: the game, the widgets and the software renderer's vertex work, triangle set-up and binning,
// which with many rasterizer threads bound the frame.
// The floor is the same level drawn with every surface in one flat colour and no shadows, sky or lines
// (the widgets as usual): floor_ratio is our frame over it, measured in the same run, floor_cpu_ratio the
// same by CPU time.
// After the timed frames a short profiled run (each pass waits for the GPU) gives the split per pass as
// <pass>_ms and, where the driver counts them, <pass>_shaded: how many times the fragment shaders ran
// per window pixel in a frame, overdraw and full-screen passes included, whatever the machine's speed;
// shaded_per_pixel is their sum.
// render_threads is how many rasterizer threads the software renderer runs (LP_NUM_THREADS, or its own
// default), counted from the process's threads; 0 means it draws on the main thread or the renderer is
// not llvmpipe (the label names the renderer).
// draw_calls and triangles are what the scene drew in the last timed frame, after culling;
// shadow_triangles what it drew into the shadow map.
// The main menu's frame (a returning player at home, the plaza and a vehicle behind the panels, the
// camera circling) is measured after the level's at each size: level_ratio is its frame over the
// level's in the same run, level_cpu_ratio the same by CPU time; below 1 the menu costs less.
// --picture=FILE also writes the last frame as a PNG; --sizes=WxH,WxH,... measures at those sizes instead
// (a landscape phone's 844x390 at one, two and three pixels a point, say).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/window/FrameProfiler.h"
#include "app/window/GlApi.h"
#include "app/window/Screenshot.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SceneTable.h"
#include "game/gameplay/GameManager.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"
#include "support/window/DemoScene.h"

namespace {

std::string picturePath;
// Wall-clock and CPU time of a frame of the first level's flat floor by window size, filled by the
// floor benchmark that runs first.
struct FloorTimes {
    double frame = 0, cpu = 0;
};
std::map<std::pair<int64_t, int64_t>, FloorTimes> floorMilliseconds;
// The same of the level itself, filled by the level's benchmark, which runs before the menu's.
std::map<std::pair<int64_t, int64_t>, FloorTimes> levelMilliseconds;
enum class Measured { Floor, Level, Menu, Demo };
constexpr double kProfiledSeconds = 1.6;
constexpr float kThrottle = 0.6f;

double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The software renderer's rasterizer threads are named "llvmpipe-N".
int RenderThreads() {
    int threads = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind("llvmpipe-", 0) == 0)
            ++threads;
    }
    return threads;
}

double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string ThreadSetting() {
    const char* setting = std::getenv("LP_NUM_THREADS");
    return setting != nullptr ? std::string("LP_NUM_THREADS=") + setting : "LP_NUM_THREADS unset";
}

// The split of a frame per pass, from frames with the profiler on, once it shows its half-second
// averages: <pass>_ms, and <pass>_shaded (fragment-shader runs per window pixel) where they are counted.
void ReportPasses(benchmark::State& state, window::FrontEnd& front, engine::HeadlessRuntime& headless) {
    window::FrameProfiler& profiler = front.profiler();
    profiler.SetEnabled(true);
    std::array<double, window::kFramePassCount> milliseconds{}, fragments{};
    int counted = 0;
    const double until = Seconds() + kProfiledSeconds;
    while (Seconds() < until || counted == 0) {
        front.PollEvents();
        headless.Step(1);
        front.Draw();
        front.Present();
        if (profiler.FramesPerSecond() <= 0)
            continue;
        ++counted;
        for (int i = 0; i < window::kFramePassCount; ++i) {
            auto pass = static_cast<window::FramePass>(i);
            milliseconds[static_cast<size_t>(i)] += profiler.Milliseconds(pass);
            fragments[static_cast<size_t>(i)] += profiler.Fragments(pass);
        }
    }
    profiler.SetEnabled(false);
    const double pixels = static_cast<double>(front.width()) * front.height();
    double shaded = 0;
    for (int i = 0; i < window::kFramePassCount; ++i) {
        const std::string name = window::FramePassName(static_cast<window::FramePass>(i));
        state.counters[name + "_ms"] = milliseconds[static_cast<size_t>(i)] / counted;
        const double perPixel = fragments[static_cast<size_t>(i)] / counted / pixels;
        if (perPixel >= 0 && name != "logic" && name != "present")
            state.counters[name + "_shaded"] = perPixel;
        shaded += perPixel;
    }
    if (shaded >= 0)
        state.counters["shaded_per_pixel"] = shaded;
}

// Opens the offscreen window, lets `start` put a scene in the runtime, and measures frames of it.
template <class Start>
void MeasureFrames(benchmark::State& state, Measured measured, Start start) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::HeadlessRuntime headless;
    platform::ConnectPlatformServices(headless.runtime());
    window::WindowOptions options;
    options.width = static_cast<int>(state.range(0));
    options.height = static_cast<int>(state.range(1));
    options.mute = true;
    std::string problem;
    auto front = window::FrontEnd::Open(options, problem);
    if (!front) {
        state.SkipWithError(("no OpenGL 3.3 context: " + problem).c_str());
        return;
    }
    start(headless);
    front->SetSceneStyle(measured == Measured::Floor ? window::SceneStyle::Flat : window::SceneStyle::Full);
    // The car drives on so the view changes every frame, as in play.
    headless.runtime().input().SetAxis("Throttle", kThrottle);
    double logic = 0, drawing = 0, presenting = 0;
    int frames = 0;
    const double cpuBefore = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double mainCpuBefore = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    for (auto _ : state) {
        double begin = Seconds();
        front->PollEvents();
        headless.Step(1);
        double simulated = Seconds();
        front->Draw();
        glFinish();
        double drawn = Seconds();
        front->Present();
        double presented = Seconds();
        logic += simulated - begin;
        drawing += drawn - simulated;
        presenting += presented - drawn;
        ++frames;
    }
    const double cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore;
    const double mainCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainCpuBefore;
    double whole = logic + drawing + presenting;
    state.counters["cpu_ms"] = cpu / frames * 1000.0;
    state.counters["main_cpu_ms"] = mainCpu / frames * 1000.0;
    state.counters["fps"] = frames / whole;
    state.counters["frame_ms"] = whole / frames * 1000.0;
    state.counters["logic_ms"] = logic / frames * 1000.0;
    state.counters["draw_ms"] = drawing / frames * 1000.0;
    state.counters["present_ms"] = presenting / frames * 1000.0;
    state.counters["logic_share"] = logic / whole;
    state.counters["draw_calls"] = front->sceneStats().drawCalls;
    state.counters["triangles"] = front->sceneStats().triangles;
    state.counters["shadow_triangles"] = front->sceneStats().shadowTriangles;
    state.counters["render_threads"] = RenderThreads();
    auto size = std::make_pair(state.range(0), state.range(1));
    if (measured == Measured::Floor) {
        floorMilliseconds[size] = {whole / frames * 1000.0, cpu / frames * 1000.0};
    } else if (measured == Measured::Level) {
        levelMilliseconds[size] = {whole / frames * 1000.0, cpu / frames * 1000.0};
        if (floorMilliseconds.count(size) > 0) {
            state.counters["floor_ratio"] = whole / frames * 1000.0 / floorMilliseconds[size].frame;
            state.counters["floor_cpu_ratio"] = cpu / frames * 1000.0 / floorMilliseconds[size].cpu;
        }
    } else if (measured == Measured::Menu && levelMilliseconds.count(size) > 0) {
        state.counters["level_ratio"] = whole / frames * 1000.0 / levelMilliseconds[size].frame;
        state.counters["level_cpu_ratio"] = cpu / frames * 1000.0 / levelMilliseconds[size].cpu;
    }
    ReportPasses(state, *front, headless);
    state.SetLabel(front->renderer() + ", " + ThreadSetting());
    if (!picturePath.empty()) {
        front->Draw();
        if (!window::WritePng(picturePath, front->Capture(), problem))
            std::fprintf(stderr, "window_frame_bench: %s\n", problem.c_str());
    }
}

// Whether the car has entered the ramp area just past the start and the black fade that its entry
// brings has cleared.
bool PastTheRampAreaFade() {
    const GameManager* manager = GameManager::instance.Value().Get();
    return manager != nullptr && manager->barrierSelectedWhenInRampArea &&
           !(manager->fader && manager->fader->activeInHierarchy());
}

// Level 1 of the career in vehicle 1, placed at the ramp's start and released, as after Next, then
// driven through the ramp area: a second of its frames are black, which no timed frame should be.
void StartFirstLevel(engine::HeadlessRuntime& headless) {
    scenes::RegisterBuildList(headless.runtime());
    engine::Prefs::SetInt(core::keys::mode_is, 0);
    engine::Prefs::SetInt(core::keys::selected_level_is, 1);
    GameManager::VehicleNum = 1;
    GameManager::from_next = true;
    headless.runtime().scenes().LoadScene(core::GamePlayScene);
    headless.runtime().input().SetAxis("Throttle", kThrottle);
    constexpr int kMostSteps = 60 * 60;
    for (int step = 0; step < kMostSteps && !PastTheRampAreaFade(); ++step)
        headless.Step(1);
    if (!PastTheRampAreaFade())
        std::fprintf(stderr,
                     "window_frame_bench: the car did not get past the ramp area's fade in %d "
                     "steps; the timed frames may include it\n",
                     kMostSteps);
}

void BM_FirstLevelFloorFrame(benchmark::State& state) {
    MeasureFrames(state, Measured::Floor, StartFirstLevel);
}

void BM_FirstLevelFrame(benchmark::State& state) {
    MeasureFrames(state, Measured::Level, StartFirstLevel);
}

// A returning player's menu at home, past its first frames.
void StartMainMenu(engine::HeadlessRuntime& headless) {
    scenes::RegisterBuildList(headless.runtime());
    engine::Prefs::SetInt(core::keys::IsFirstTime, 1);
    engine::Prefs::SetInt(core::keys::EconomyIntialized, 1);
    headless.runtime().scenes().LoadScene(core::MainMenuScene);
    headless.Step(30);
}

void BM_MainMenuFrame(benchmark::State& state) {
    MeasureFrames(state, Measured::Menu, StartMainMenu);
}

void BM_DemoLevelFrame(benchmark::State& state) {
    window::DemoScene scene;
    MeasureFrames(state, Measured::Demo, [&](engine::HeadlessRuntime& headless) {
        headless.BuildScene([&] { scene = window::BuildDemoScene(); });
    });
}

// A fixed count of frames, so every run (and every change to the renderer) draws the same views of the
// drive however fast its frames are.
constexpr int kTimedFrames = 150;

std::vector<std::pair<int, int>> windowSizes = {{1280, 720}, {800, 1280}, {2560, 1440}};

void WindowSizes(benchmark::internal::Benchmark* benchmark) {
    for (const auto& [width, height] : windowSizes)
        benchmark->Args({width, height});
    benchmark->Unit(benchmark::kMillisecond)->Iterations(kTimedFrames);
}

// "844x390,1688x780": false when a size is not two positive whole numbers.
bool ReadSizes(const char* text, std::vector<std::pair<int, int>>& sizes) {
    sizes.clear();
    std::istringstream list(text);
    std::string size;
    while (std::getline(list, size, ',')) {
        int width = 0, height = 0;
        char by = 0, rest = 0;
        if (std::sscanf(size.c_str(), "%d%c%d%c", &width, &by, &height, &rest) != 3 || by != 'x' ||
            width <= 0 || height <= 0)
            return false;
        sizes.emplace_back(width, height);
    }
    return !sizes.empty();
}

// The floor runs first: the level's benchmark divides by it, and the menu's by the level's. Registered
// once the sizes are read.
void RegisterBenchmarks() {
    benchmark::RegisterBenchmark("BM_FirstLevelFloorFrame", BM_FirstLevelFloorFrame)->Apply(WindowSizes);
    benchmark::RegisterBenchmark("BM_FirstLevelFrame", BM_FirstLevelFrame)->Apply(WindowSizes);
    benchmark::RegisterBenchmark("BM_MainMenuFrame", BM_MainMenuFrame)->Apply(WindowSizes);
    benchmark::RegisterBenchmark("BM_DemoLevelFrame", BM_DemoLevelFrame)
        ->Args({1280, 720})
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kTimedFrames);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--picture=", 10) == 0)
            picturePath = argv[i] + 10;
        if (std::strncmp(argv[i], "--sizes=", 8) == 0 && !ReadSizes(argv[i] + 8, windowSizes)) {
            std::fprintf(stderr, "window_frame_bench: --sizes wants WxH[,WxH...], got \"%s\"\n", argv[i] + 8);
            return 2;
        }
    }
    RegisterBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
