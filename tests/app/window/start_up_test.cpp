/*
 * Checks what the front end puts off at start-up by looking at its state around the first Draw and
 * Present. Scene textures must wait for a frame that shows a 3D scene, and the sound device for
 * the first presented frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/window/WindowFrontEnd.h"
#include "engine/scenes/SceneManager.h"
#include "game/core/SceneTable.h"
#include "scenes/BuildList.h"
#include "support/GameFixture.h"
#include "support/window/DemoScene.h"
#include "support/window/WindowTestSupport.h"

namespace {

// The window's first picture comes before the work only a later frame needs.
class StartUpTest : public GameTest {
  protected:
    StartUpTest() { scenes::RegisterBuildList(runtime()); }
};

TEST_F(StartUpTest, TheConsentCardIsDrawnWithoutTheSceneTexturesAndTheFirst3DFrameMakesThem) {
    OPEN_WINDOW_OR_SKIP(front, 320, 180);
    runtime().LoadFirstScene();
    Step(1);
    ASSERT_EQ(runtime().scenes().ActiveScene()->buildIndex(), core::ConsentSceneIndex);
    front->Draw();
    front->Present();
    EXPECT_FALSE(front->sceneTexturesMade());

    Build([] { window::BuildDemoScene(); });
    Step(1);
    front->Draw();
    EXPECT_TRUE(front->sceneTexturesMade());
    EXPECT_GT(front->sceneStats().drawCalls, 0);
}

TEST_F(StartUpTest, TheSoundDeviceOpensOnceTheFirstFrameIsPresented) {
    // The final 0 keeps a video driver already chosen in the environment, while the 1 below forces
    // the dummy sound driver, so no real device is needed.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    window::WindowOptions options;
    options.width = 160;
    options.height = 90;
    std::string problem;
    auto front = window::FrontEnd::Open(options, problem);
    KeepLoadedLibrariesMapped();
    if (!front)
        GTEST_SKIP() << "no OpenGL 3.3 context on this machine (" << problem << ")";
    EXPECT_FALSE(front->soundOpen());
    front->Draw();
    EXPECT_FALSE(front->soundOpen());
    front->Present();
    EXPECT_TRUE(front->soundOpen());
    // Closes the front end while the sound driver it opened with is still the one named in the
    // environment.
    front.reset();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
