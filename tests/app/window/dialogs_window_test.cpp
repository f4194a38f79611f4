/*
 * Compares pictures of the window to prove that one dialog fully hides another. The gameplay scene
 * is loaded, the failure dialog is shot alone and then again with the revive panel shown too, and
 * the pixels inside the dialog's card must be identical. The whole test runs once in a landscape
 * and once in a portrait window.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/window/WidgetPainter.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SceneTable.h"
#include "scenes/BuildList.h"
#include "scenes/gameplay/ScenePaths.h"
#include "support/GameFixture.h"
#include "support/window/WindowTestSupport.h"

namespace {

namespace paths = scenes::gameplay_scene::paths;
using engine::HeadlessRuntime;

// Width and height of the window.
using WindowSize = std::pair<int, int>;

// {1280, 720} gives "1280x720". It keeps the picture files of the two sizes apart and ends the
// test's name, where gtest takes only letters, digits and underscores.
std::string Name(const WindowSize& size) {
    return std::to_string(size.first) + "x" + std::to_string(size.second);
}

class DialogsWindowTest : public GameTest, public ::testing::WithParamInterface<WindowSize> {
  protected:
    // The scenes must be registered before the test asks for one to be loaded.
    DialogsWindowTest() { scenes::RegisterBuildList(runtime()); }

    // The path must lead to an object in the loaded scene, as the result is used unchecked.
    static void Show(std::string_view path, bool shown) { HeadlessRuntime::FindPath(path)->SetActive(shown); }

    // Pixels that differ between the two pictures inside the rectangle, leaving out its rim, where the
    // rounded corners of a card show what lies beneath.
    static int Differences(const window::Picture& a, const window::Picture& b, const window::ScreenRect& r) {
        // A rectangle 40 pixels or less in either direction has nothing left inside the rim and
        // counts 0.
        constexpr int kRim = 20;
        int count = 0;
        for (int y = static_cast<int>(r.top) + kRim; y < static_cast<int>(r.bottom) - kRim; ++y)
            for (int x = static_cast<int>(r.left) + kRim; x < static_cast<int>(r.right) - kRim; ++x) {
                // Four bytes a pixel, row by row: at width 1280, x 10 and y 2 start at (2 * 1280 +
                // 10) * 4 = 10280. The offset serves both pictures, so they must be the same size.
                const size_t at =
                    (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 4;
                // The fourth byte is not compared.
                for (size_t channel = 0; channel < 3; ++channel)
                    if (a.pixels[at + channel] != b.pixels[at + channel]) {
                        ++count;
                        // A pixel counts once, however many of its channels differ.
                        break;
                    }
            }
        return count;
    }
};

// LEVEL FAILED opens over the revive offer: drawn over it, it looks exactly as it does alone.
TEST_P(DialogsWindowTest, NothingOfTheReviveOfferShowsThroughLevelFailed) {
    OPEN_WINDOW_OR_SKIP(front, GetParam().first, GetParam().second);
    // Chosen before the load, so the value is in place when the scene starts.
    engine::Prefs::SetInt(core::keys::selected_level_is, 2);
    runtime().scenes().LoadScene(core::GamePlayScene);
    Step(3);
    Show(paths::FailDialogue, true);
    const window::Picture alone =
        ShootPicture(*front, std::string("failed-alone-") + Name(GetParam()) + ".png");
    // The failure dialog stays shown, and the test does not step the game between the pictures, so
    // the panel is the only thing it changes.
    Show(paths::RevivePanel, true);
    const window::Picture stacked =
        ShootPicture(*front, std::string("failed-over-revive-") + Name(GetParam()) + ".png");
    const engine::Vector2 screen{static_cast<float>(front->width()), static_cast<float>(front->height())};
    const window::ScreenRect card = window::ScreenRectOf(
        *HeadlessRuntime::FindPath(paths::FailDialogue)->GetComponent<engine::RectTransform>(), screen);
    EXPECT_EQ(Differences(alone, stacked, card), 0) << PicturePath("failed-over-revive.png");
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, DialogsWindowTest,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{800, 1280}),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
