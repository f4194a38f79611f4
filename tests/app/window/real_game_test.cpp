#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/window/Screenshot.h"
#include "app/window/WidgetPainter.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SceneTable.h"
#include "game/gameplay/GameManager.h"
#include "scenes/BuildList.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/gameplay/Vehicles.h"
#include "support/GameFixture.h"
#include "tests/app/window/WindowTestSupport.h"

namespace {

namespace paths = scenes::gameplay_scene::paths;

// Time enough for the countdown to end and the placed vehicle to settle on its wheels.
constexpr int kSettleFrames = 240;

class RealGameWindowTest : public GameTest {
  protected:
    RealGameWindowTest() { scenes::RegisterBuildList(runtime()); }

    // Career level 1 with vehicle 1 already at the ramp's start, as after Next.
    void StartLevelOneInVehicleOne() {
        engine::Prefs::SetInt(core::keys::mode_is, 0);
        engine::Prefs::SetInt(core::keys::selected_level_is, 1);
        GameManager::VehicleNum = 1;
        GameManager::from_next = true;
        runtime().scenes().LoadScene(core::GamePlayScene);
        Step(kSettleFrames);
    }

    static window::Picture Shoot(window::FrontEnd& front, const std::string& name) {
        front.Draw();
        window::Picture picture = front.Capture();
        std::string problem;
        EXPECT_TRUE(window::WritePng(PicturePath(name), picture, problem)) << problem;
        return picture;
    }

    // Presses and releases the mouse over the widget's middle, through the window's own event queue.
    static void Click(window::FrontEnd& front, std::string_view path) {
        engine::GameObject* object = engine::HeadlessRuntime::FindPath(path);
        ASSERT_NE(object, nullptr) << path;
        engine::Vector2 screen{static_cast<float>(front.width()), static_cast<float>(front.height())};
        window::ScreenRect rect =
            window::ScreenRectOf(*object->GetComponent<engine::RectTransform>(), screen);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = static_cast<Sint32>((rect.left + rect.right) * 0.5f);
            event.button.y = static_cast<Sint32>((rect.top + rect.bottom) * 0.5f);
            SDL_PushEvent(&event);
        }
        ASSERT_TRUE(front.PollEvents());
    }

    static bool Shown(std::string_view path) {
        engine::GameObject* object = engine::HeadlessRuntime::FindPath(path);
        return object != nullptr && object->activeInHierarchy();
    }
};

bool NearPaint(const window::Picture& picture, int x, int y, engine::Color paint) {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
    float r = picture.pixels[i] / 255.0f, g = picture.pixels[i + 1] / 255.0f,
          b = picture.pixels[i + 2] / 255.0f;
    // Lit or in shade the body keeps its hue: compare channel ratios, not brightness.
    float sum = r + g + b, paintSum = paint.r + paint.g + paint.b;
    if (sum < 0.15f)
        return false;
    return std::abs(r / sum - paint.r / paintSum) < 0.08f && std::abs(g / sum - paint.g / paintSum) < 0.08f &&
           std::abs(b / sum - paint.b / paintSum) < 0.08f;
}

TEST_F(RealGameWindowTest, LevelOneShowsTheScenePlacedVehicleNearTheMiddle) {
    OPEN_WINDOW_OR_SKIP(front, 640, 360);
    StartLevelOneInVehicleOne();
    window::Picture picture = Shoot(*front, "real-level.png");

    std::set<uint32_t> colours;
    for (size_t i = 0; i + 2 < picture.pixels.size(); i += 4 * 7)
        colours.insert(picture.pixels[i] << 16 | picture.pixels[i + 1] << 8 | picture.pixels[i + 2]);
    EXPECT_GT(colours.size(), 500u) << "the picture is nearly blank: " << PicturePath("real-level.png");

    const engine::Color paint = scenes::gameplay_scene::VehiclePaint(1);
    int body = 0, total = 0;
    for (int y = picture.height * 9 / 20; y < picture.height * 4 / 5; ++y) {
        for (int x = picture.width * 7 / 20; x < picture.width * 13 / 20; ++x) {
            body += NearPaint(picture, x, y, paint);
            ++total;
        }
    }
    EXPECT_GT(body, total / 10) << "vehicle 1's paint is missing from the middle of "
                                << PicturePath("real-level.png");
}

TEST_F(RealGameWindowTest, PauseButtonOpensTheDialogAndResumeClosesItThroughWindowClicks) {
    OPEN_WINDOW_OR_SKIP(front, 1280, 720);
    StartLevelOneInVehicleOne();
    ASSERT_FALSE(Shown(paths::PauseDialogue));

    front->Draw();
    Click(*front, paths::PauseButton);
    Step();
    ASSERT_TRUE(Shown(paths::PauseDialogue)) << "the pause button's click did not open the dialog";
    Shoot(*front, "real-dialog.png");

    Click(*front, paths::ResumeButton);
    Step();
    EXPECT_FALSE(Shown(paths::PauseDialogue)) << "Resume's click did not close the dialog";
}

}  // namespace
