#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/window/WindowLoop.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/time/Time.h"
#include "support/GameFixture.h"
#include "support/window/DemoScene.h"
#include "support/window/WindowTestSupport.h"

namespace {

class WindowLoopTest : public GameTest {
  protected:
    window::WindowOptions ScreenshotOptions(const std::string& path, int frames) {
        window::WindowOptions options;
        options.width = 160;
        options.height = 90;
        options.mute = true;
        options.screenshotPath = path;
        options.screenshotFrames = frames;
        return options;
    }
    window::WindowRun Run() { return {&runtime(), &headless().clock(), nullptr}; }
};

// The loop is driven one frame at a time (a browser calls each): it goes on until the run is over and
// runs exactly one simulation frame per call while shooting.
TEST_F(WindowLoopTest, EachFrameCallRunsOneFrameUntilTheRunIsOver) {
    { OPEN_WINDOW_OR_SKIP(probe, 64, 64); }
    window::DemoScene scene;
    Build([&] { scene = window::BuildDemoScene(); });
    const window::WindowOptions options = ScreenshotOptions(PicturePath("loop.png").string(), 4);
    std::string problem;
    window::WindowLoop loop(Run(), options, window::FrontEnd::Open(options, problem));
    const long long before = engine::Time::FrameCount();
    for (int call = 1; call < 4; ++call) {
        ASSERT_TRUE(loop.Frame()) << "call " << call;
        EXPECT_EQ(engine::Time::FrameCount() - before, call);
    }
    EXPECT_FALSE(loop.Frame());
    EXPECT_EQ(loop.status(), 0);
    EXPECT_TRUE(std::filesystem::exists(options.screenshotPath));
}

// What follows the loop (writing a recording) gets the run's status and says the program's, whether the
// run went well, its screenshot could not be written, or no window could be had at all.
TEST_F(WindowLoopTest, TheFinishTakesTheRunsStatusAndHasTheLastWord) {
    { OPEN_WINDOW_OR_SKIP(probe, 64, 64); }
    window::DemoScene scene;
    Build([&] { scene = window::BuildDemoScene(); });
    // Under a plain file no folder can be made.
    const std::filesystem::path file = PicturePath("not-a-folder");
    std::ofstream(file) << "x";
    const std::filesystem::path unwritable = file / "shot.png";
    struct Case {
        const char* what;
        std::string path;
        const char* videoDriver;
        int status;
    } cases[] = {
        {"a good run", PicturePath("finish.png").string(), "offscreen", 0},
        {"an unwritable screenshot", unwritable.string(), "offscreen", 1},
        {"no window", PicturePath("finish.png").string(), "dummy", 1},
    };
    for (const Case& c : cases) {
        ScopedEnvironment driver("SDL_VIDEODRIVER", c.videoDriver);
        int seen = -1;
        const int returned = window::RunWindowed(Run(), ScreenshotOptions(c.path, 2), [&](int status) {
            seen = status;
            return status + 40;
        });
        EXPECT_EQ(seen, c.status) << c.what;
        EXPECT_EQ(returned, c.status + 40) << c.what;
    }
}

}  // namespace
