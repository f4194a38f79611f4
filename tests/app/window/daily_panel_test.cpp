/*
 * Walks the main menu through claiming the daily reward, once for each window shape, and checks
 * the panel's place at three stages. Tap presses a widget found by its path, Step lets frames pass
 * so that the menu can react, and ShootAndCheckPlace draws, saves a picture and compares
 * rectangles. The order is fixed: the claim button is reached after the profile screen is closed,
 * and the OK button after the claim.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/window/Overlays.h"
#include "app/window/Screenshot.h"
#include "app/window/WidgetPainter.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UserInterface.h"
#include "game/core/SceneTable.h"
#include "platform/ads_sdk/AdService.h"
#include "platform/ads_sdk/Banner.h"
#include "scenes/BuildList.h"
#include "support/GameFixture.h"
#include "support/window/WindowTestSupport.h"

namespace {

using engine::HeadlessRuntime;

constexpr const char* kPanel = "Canvas/daily_reward_panel";

struct WindowSize {
    const char* name;
    int width, height;
};

// GoogleTest finds this by argument lookup and prints the name instead of the struct's raw bytes.
void PrintTo(const WindowSize& size, std::ostream* out) {
    *out << size.name;
}

// The daily reward panel of the real menu as a new player meets it once the profile is closed, drawn in
// a window of each shape: it stays on the screen and clear of the banner, ready to claim and waiting.
class DailyPanelWindowTest : public GameTest, public ::testing::WithParamInterface<WindowSize> {
  protected:
    // The scenes have to be registered before the test loads the main menu.
    DailyPanelWindowTest() { scenes::RegisterBuildList(runtime()); }

    static void Tap(const std::string& path) {
        // A failed ASSERT returns from Tap alone; the calling test goes on with its next step.
        engine::GameObject* object = HeadlessRuntime::FindPath(path);
        ASSERT_NE(object, nullptr) << path;
        engine::UserInterface::TapResult tapped = engine::UserInterface::Tap(*object);
        ASSERT_TRUE(tapped.ok) << path << ": " << tapped.error;
    }

    void ShootAndCheckPlace(window::FrontEnd& front, const std::string& state) {
        front.Draw();
        // State and window name together keep the pictures apart, as in
        // daily-ready-Portrait800x1280.png.
        const std::string name = "daily-" + state + "-" + GetParam().name + ".png";
        std::string problem;
        EXPECT_TRUE(window::WritePng(PicturePath(name), front.Capture(), problem)) << problem;

        const float width = static_cast<float>(front.width()), height = static_cast<float>(front.height());
        const window::ScreenRect box = window::ScreenRectOf(
            *HeadlessRuntime::FindPath(std::string(kPanel) + "/Box")->GetComponent<engine::RectTransform>(),
            {width, height});
        // Screen coordinates grow downwards from the top left corner, so top is the smaller of the
        // two vertical edges.
        EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height)
            << "the panel runs off the screen: " << PicturePath(name);
        for (const auto& ad : platform::ads::AdService::Instance().AdsOnScreen()) {
            // Ads of another kind give a null pointer here and are passed over.
            const auto* banner = dynamic_cast<const platform::ads::Banner*>(ad.get());
            if (banner == nullptr)
                continue;
            const window::ScreenRect strip = window::BannerRect(*banner, width, height);
            // The strip lies above the panel; half a pixel of overlap is allowed for rounding.
            EXPECT_LE(strip.bottom, box.top + 0.5f) << "the banner covers the panel: " << PicturePath(name);
        }
    }
};

TEST_P(DailyPanelWindowTest, ThePanelFitsTheScreenBelowTheBannerReadyAndWaiting) {
    OPEN_WINDOW_OR_SKIP(front, GetParam().width, GetParam().height);
    runtime().scenes().LoadScene(core::MainMenuScene);
    Step(2);
    Tap("Canvas/profileselection/Box/ProfileScreen/DoneButton");
    // Time for the banner to load.
    Step(90);
    ShootAndCheckPlace(*front, "ready");
    Tap(std::string(kPanel) + "/Box/ClaimButton");
    Step();
    ShootAndCheckPlace(*front, "prize");
    Tap(std::string(kPanel) + "/RewardPanel/Box/OkButton");
    Step(60);
    ShootAndCheckPlace(*front, "waiting");
}

// The size's name ends the test's name, so it must be unique and hold nothing but letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(WindowSizes, DailyPanelWindowTest,
                         ::testing::Values(WindowSize{"Landscape1280x720", 1280, 720},
                                           WindowSize{"Portrait800x1280", 800, 1280}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
