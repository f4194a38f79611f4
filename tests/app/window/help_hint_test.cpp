/*
 * Loads the gameplay and main menu scenes at two window sizes and checks that the rectangle of the
 * F1 hint lies over none of their buttons. Each case lets the scene run two frames, asks for the
 * rectangle and hit-tests a grid of points inside it; the driving cases also check the centre of
 * one named pedal. Scenes are loaded by name, so the fixture registers the build list before a
 * test body runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/window/Overlays.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UserInterface.h"
#include "engine/ui/Widgets.h"
#include "game/core/SceneTable.h"
#include "scenes/BuildList.h"
#include "support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::HeadlessRuntime;
using engine::Vector2;

class HelpHintTest : public GameTest {
  protected:
    HelpHintTest() { scenes::RegisterBuildList(runtime()); }
};

bool Inside(const window::ScreenRect& box, Vector2 point) {
    return point.x >= box.left && point.x <= box.right && point.y >= box.top && point.y <= box.bottom;
}

// The F1 hint of the first seconds leaves every shown control free, driving (GAS at the bottom right) and
// in the menu (EXIT at the bottom in portrait), on a landscape and a portrait window.
TEST_F(HelpHintTest, TheHintCoversNoControl) {
    struct Case {
        std::string_view scene;
        std::string control;
    };
    const Case cases[] = {
        {core::GamePlayScene, "Canvas/HUD/VehicleControls/Accelerator"},
        {core::GamePlayScene, "Canvas/HUD/VehicleControls/Brake"},
        {core::MainMenuScene, ""},
    };
    for (const Case& c : cases)
        for (Vector2 screen : {Vector2{1280, 720}, Vector2{800, 1280}}) {
            runtime().scenes().LoadScene(c.scene);
            Step(2);
            // Switched on by hand so that the driving controls can be hit whatever state the scene
            // starts in; the null check lets the same loop serve the menu.
            if (GameObject* drive = HeadlessRuntime::FindPath("Canvas/HUD/VehicleControls"))
                drive->SetActive(true);
            const window::ScreenRect box = window::HelpHintRect(screen.x, screen.y);
            if (!c.control.empty()) {
                const auto centre =
                    engine::UserInterface::CentreOnScreen(*HeadlessRuntime::FindPath(c.control), screen);
                ASSERT_TRUE(centre.has_value());
                EXPECT_FALSE(Inside(box, *centre)) << c.control;
            }
            EXPECT_GE(box.top, 0);
            EXPECT_LE(box.bottom, screen.y);
            // A point every 4 pixels is enough for controls of a finger's size; only something
            // narrower than the step could slip between two points.
            for (float x = box.left; x <= box.right; x += 4)
                for (float y = box.top; y <= box.bottom; y += 4) {
                    const GameObject* hit = engine::UserInterface::HitTest({x, y}, screen);
                    EXPECT_TRUE(hit == nullptr || hit->GetComponent<engine::Button>() == nullptr)
                        << hit->name() << " under the hint at " << screen.x << "x" << screen.y;
                }
        }
}

}  // namespace
