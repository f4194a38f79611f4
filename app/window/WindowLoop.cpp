#include "app/window/WindowLoop.h"

#include <algorithm>
#include <cstdio>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace window {

WindowLoop::WindowLoop(const WindowRun& run, const WindowOptions& options, std::unique_ptr<FrontEnd> front)
    : run_(run), options_(options), front_(std::move(front)), pacer_(run.frameSeconds) {
    front_->WatchReplay(run.replay);
    last_ = realTime_.Now();
}

bool WindowLoop::Frame() {
    if (run_.runtime->QuitRequested() || !front_->PollEvents())
        return false;
    ++frame_;
    const bool shooting = !options_.screenshotPath.empty();
    const double now = realTime_.Now();
    // A screenshot run draws every simulation frame, so its picture does not depend on the machine.
    RunSimulationFrames(run_, shooting || frame_ == 1 ? 1 : FramesDue(pacer_, *front_, run_, now - last_));
    last_ = now;
    front_->Draw();
    if (shooting && frame_ >= std::max(options_.screenshotFrames, 1)) {
        std::string problem;
        if (!WritePng(options_.screenshotPath, front_->Capture(), problem)) {
            std::fprintf(stderr, "skyramp: screenshot: %s\n", problem.c_str());
            status_ = 1;
            return false;
        }
        std::printf("skyramp: wrote %s (%dx%d, %d frames, %s)\n", options_.screenshotPath.c_str(),
                    front_->width(), front_->height(), frame_, front_->renderer().c_str());
        return false;
    }
    front_->Present();
    return true;
}

namespace {

int Finished(const WindowFinish& finish, int status) {
    return finish ? finish(status) : status;
}

#ifdef __EMSCRIPTEN__
// What the browser's frames run; the loop goes first when it ends, before what its pointers point into.
struct BrowserRun {
    WindowFinish finish;
    std::unique_ptr<WindowLoop> loop;
};

void BrowserFrame(void* argument) {
    auto* browser = static_cast<BrowserRun*>(argument);
    if (browser->loop->Frame())
        return;
    emscripten_cancel_main_loop();
    const int status = browser->loop->status();
    browser->loop.reset();
    const int exitStatus = Finished(browser->finish, status);
    delete browser;
    emscripten_force_exit(exitStatus);
}
#endif

}  // namespace

int RunWindowed(const WindowRun& run, const WindowOptions& options, WindowFinish finish) {
    std::string problem;
    std::unique_ptr<FrontEnd> front = FrontEnd::Open(options, problem);
    if (!front) {
        std::fprintf(stderr, "skyramp: cannot open a window: %s\n", problem.c_str());
        return Finished(finish, 1);
    }
#ifdef __EMSCRIPTEN__
    // No blocking loop in a page: the browser calls each frame as it draws (without ASYNCIFY's cost).
    // This throws past the callers, whose stack frames are then given up: all the loop needs is on the
    // heap.
    auto* browser =
        new BrowserRun{std::move(finish), std::make_unique<WindowLoop>(run, options, std::move(front))};
    emscripten_set_main_loop_arg(BrowserFrame, browser, 0, true);
    return 0;
#else
    int status = 0;
    {
        WindowLoop loop(run, options, std::move(front));
        while (loop.Frame()) {
        }
        status = loop.status();
    }
    return Finished(finish, status);
#endif
}

}  // namespace window
