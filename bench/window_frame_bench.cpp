// Frames per second of the demo level in a 1280x720 offscreen window, and how a frame divides between
// the game logic (Runtime::Frame) and drawing (scene, widgets and the wait for the GPU to finish).
// --picture=FILE also writes the last frame as a PNG.
#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/window/DemoScene.h"
#include "app/window/Screenshot.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/input/Input.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "platform/services/PlatformServices.h"

namespace {

std::string picturePath;

double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void BM_DemoLevelFrame(benchmark::State& state) {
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
    window::DemoScene scene;
    headless.BuildScene([&] { scene = window::BuildDemoScene(); });
    // The car drives up the road so the view changes every frame, as in play.
    headless.runtime().input().SetAxis("Throttle", 0.6f);
    double logic = 0, drawing = 0;
    int frames = 0;
    for (auto _ : state) {
        double start = Seconds();
        front->PollEvents();
        headless.Step(1);
        double simulated = Seconds();
        front->Draw();
        glFinish();
        double drawn = Seconds();
        front->Present();
        logic += simulated - start;
        drawing += drawn - simulated;
        ++frames;
    }
    double frame = (logic + drawing) / frames;
    state.counters["fps"] = 1.0 / frame;
    state.counters["logic_ms"] = logic / frames * 1000.0;
    state.counters["draw_ms"] = drawing / frames * 1000.0;
    state.counters["logic_share"] = logic / (logic + drawing);
    state.counters["draw_calls"] = front->sceneStats().drawCalls;
    state.SetLabel(front->renderer());
    if (!picturePath.empty()) {
        front->Draw();
        if (!window::WritePng(picturePath, front->Capture(), problem))
            std::fprintf(stderr, "window_frame_bench: %s\n", problem.c_str());
    }
}
BENCHMARK(BM_DemoLevelFrame)->Args({1280, 720})->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--picture=", 10) == 0)
            picturePath = argv[i] + 10;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
