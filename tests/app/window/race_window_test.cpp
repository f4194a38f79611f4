/*
 * Plays race level 1 from the starting grid to the finish in a real window, once in portrait and
 * once in landscape. The test waits for each stage of the race in turn, saves a picture at the
 * grid, in the race and at the results, and compares the HUD's rectangles while the vehicles are
 * racing. The stages must run in this order, since each wait starts from the state the one before
 * it reached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "app/window/Screenshot.h"
#include "app/window/WidgetPainter.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/Widgets.h"
#include "game/gameplay/GameManager.h"
#include "scenes/BuildList.h"
#include "scenes/play/RacePlay.h"
#include "support/GameFixture.h"
#include "support/window/WindowTestSupport.h"

namespace {

namespace play = scenes::play;

std::string SizeName(const std::pair<int, int>& size) {
    return std::to_string(size.first) + "x" + std::to_string(size.second);
}

class RaceWindowTest : public GameTest, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    RaceWindowTest() { scenes::RegisterBuildList(runtime()); }

    void Shoot(window::FrontEnd& front, const std::string& state) {
        // The size is part of the name, as in race-800x1280-grid.png, so the two runs don't
        // overwrite each other's pictures.
        ShootPicture(front, "race-" + SizeName(GetParam()) + "-" + state + ".png");
    }

    static window::ScreenRect RectOf(const window::FrontEnd& front, std::string_view path) {
        const engine::GameObject* object = engine::HeadlessRuntime::FindPath(path);
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value;
        // the null case is therefore handled again below.
        EXPECT_NE(object, nullptr) << path;
        const engine::Vector2 screen{static_cast<float>(front.width()), static_cast<float>(front.height())};
        return object != nullptr
                   ? window::ScreenRectOf(*object->GetComponent<engine::RectTransform>(), screen)
                   : window::ScreenRect{};
    }

    static bool Overlap(const window::ScreenRect& a, const window::ScreenRect& b) {
        // Both axes must share more than half a pixel, so boxes that touch or overlap by rounding
        // pass: a right edge at 100 against a left edge at 99.6 shares only 0.4.
        return std::min(a.right, b.right) - std::max(a.left, b.left) > 0.5f &&
               std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > 0.5f;
    }
};

// The in-race panel shares the top row with the level, stars and coins boxes, so on a phone held
// either way it must fit between them; the pictures of the grid, the race and the results are kept.
TEST_P(RaceWindowTest, TheRacePanelFitsTheTopRowFromTheGridToTheResults) {
    OPEN_WINDOW_OR_SKIP(front, GetParam().first, GetParam().second);
    const play::Pace pace;
    ASSERT_TRUE(play::StartRaceLevel(runtime(), 1).ok());
    ASSERT_TRUE(play::WaitForLevel(headless(), pace).ok());
    Step(90);
    Shoot(*front, "grid");
    ASSERT_TRUE(play::WaitForRaceStart(headless(), pace).ok());
    // The test sends no input, so the autopilot has to bring the vehicle to the finish.
    ASSERT_TRUE(play::EngageAutopilotOnRaceCircuit().ok());
    headless().RunSeconds(6);
    Shoot(*front, "racing");
    const window::ScreenRect panel = RectOf(*front, "Canvas/HUD/RacePanel");
    for (std::string_view box : {"Canvas/HUD/LevelNumber", "Canvas/HUD/LevelTask", "Canvas/HUD/Coins"})
        EXPECT_FALSE(Overlap(panel, RectOf(*front, box))) << box;
    ASSERT_EQ(play::WaitForRaceEnd(headless(), 300, pace), play::RaceEnd::Finished);
    Step(30);
    Shoot(*front, "results");
}

// The sizes become test names such as 800x1280, which keeps to the letters and digits that
// GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(WindowSizes, RaceWindowTest,
                         ::testing::Values(std::pair{800, 1280}, std::pair{1280, 720}),
                         [](const auto& info) { return SizeName(info.param); });

}  // namespace
