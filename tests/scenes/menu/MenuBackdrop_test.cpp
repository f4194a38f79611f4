#include "scenes/menu/MenuBackdrop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Rendering.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "scenes/gameplay/DressingPlaza.h"
#include "scenes/gameplay/GameplayScene.h"
#include "scenes/gameplay/RealScenes.h"

namespace keys = core::keys;

namespace {

using engine::GameObject;
using engine::Prefs;
using engine::Vector3;

class MenuBackdropTest : public RealScenesTest {
  protected:
    void LoadMenu() {
        runtime().scenes().LoadScene(core::MainMenuScene);
        Step(2);
    }
    // The plaza in the map's look, with its props and the country round it, under the map's sky.
    static void ExpectPlazaUnderItsSky(int map) {
        GameObject* ground = At("Backdrop/Plaza/Ground");
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ground->GetComponent<engine::Renderer>()->sharedMaterial()->color,
                  scenes::gameplay_scene::PlazaLookOf(map).paving);
        EXPECT_NE(At("Backdrop/Plaza/PlazaDressing"), nullptr);
        EXPECT_NE(At("Backdrop/Plaza/Scenery"), nullptr);
        EXPECT_EQ(At("Backdrop")->ChildCount(), 2u);  // the plaza and the vehicle, nothing left over
        const auto& sky = engine::RenderSettings::Current().skybox;
        ASSERT_NE(sky, nullptr);
        EXPECT_EQ(sky->name, scenes::gameplay_scene::MapSkies()[static_cast<size_t>(map)]->name);
    }
    // The display vehicles standing in the backdrop, by name.
    static std::vector<std::string> VehiclesShown() {
        std::vector<std::string> shown;
        GameObject* backdrop = At("Backdrop");
        for (size_t i = 0; backdrop != nullptr && i < backdrop->ChildCount(); ++i) {
            if (backdrop->Child(i)->name().rfind("DisplayVehicle_", 0) == 0)
                shown.push_back(backdrop->Child(i)->name());
        }
        return shown;
    }
};

struct BackdropCase {
    const char* name;
    std::vector<int> owned;  // beyond vehicle 1, every player's from the start
    int map;
    std::string playerName;
    const char* vehicle;  // the one on show
    const char* badge;
    friend void PrintTo(const BackdropCase& c, std::ostream* out) { *out << c.name; }
};

class MenuBackdropCaseTest : public MenuBackdropTest, public ::testing::WithParamInterface<BackdropCase> {};

TEST_P(MenuBackdropCaseTest, ThePlazaOfTheSavedMapShowsTheBestOwnedVehicleAndTheBadgeNamesThePlayer) {
    const BackdropCase& c = GetParam();
    for (int vehicle : c.owned)
        Prefs::SetInt(keys::VehicleNumber(vehicle), 1);
    Prefs::SetInt(keys::map_is, c.map);
    if (!c.playerName.empty())
        Prefs::SetString(keys::PlayerName, c.playerName);
    LoadMenu();

    EXPECT_EQ(VehiclesShown(), std::vector<std::string>{c.vehicle});
    ExpectPlazaUnderItsSky(c.map);
    EXPECT_EQ(engine::HeadlessRuntime::TextAt("Canvas/PlayerBadge/PlayerName"), c.badge);
    EXPECT_TRUE(ErrorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Saves, MenuBackdropCaseTest,
    ::testing::Values(BackdropCase{"FreshSave", {}, 0, "", "DisplayVehicle_01", "PLAYER"},
                      BackdropCase{"VehicleFourOwned", {4}, 3, "Ana", "DisplayVehicle_04", "Ana"},
                      BackdropCase{
                          "AllOwned", {2, 3, 4, 5, 6, 7, 8, 9, 10}, 5, "", "DisplayVehicle_10", "PLAYER"}),
    [](const auto& info) { return std::string(info.param.name); });

// The sky changes as soon as a map is chosen, and the plaza under it follows.
TEST_F(MenuBackdropTest, ChoosingAMapRedressesThePlazaUnderItsSky) {
    Prefs::SetInt(keys::EconomyIntialized, 1);
    LoadMenu();
    for (const char* button : {"Canvas/CanvasBackground/PlayButton", "Canvas/ModeSelection/CareerButton",
                               "Canvas/MapSelection/NextButton", "Canvas/MapSelection/Page_1/Map_3"}) {
        Tap(button);
        Step();
    }
    ASSERT_EQ(Prefs::GetInt(keys::map_is), 3);
    ExpectPlazaUnderItsSky(3);
    EXPECT_TRUE(ErrorLines().empty());
}

// The menu's view circles the vehicle: it moves over time, keeps its distance and looks the vehicle's
// way from above it, so the vehicle stays low in the picture; on a landscape screen it stands left of
// the middle, clear of the buttons there, and on a portrait one in the middle.
TEST_F(MenuBackdropTest, TheCameraCirclesTheVehicleSlowly) {
    struct Screen {
        engine::Vector2 size;
        bool vehicleLeftOfMiddle;
    };
    for (const Screen screen : {Screen{{1280, 720}, true}, Screen{{800, 1280}, false}}) {
        SCOPED_TRACE(screen.size.x);
        engine::Canvas::SetScreenSize(screen.size);
        LoadMenu();
        engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        ASSERT_EQ(camera->gameObject(), At("Main Camera"));
        const Vector3 vehicle = At("Backdrop/DisplayVehicle_01")->transform().Position();
        const auto flatOffset = [&](Vector3 at) { return Vector3{at.x - vehicle.x, 0, at.z - vehicle.z}; };
        const Vector3 before = camera->transform().Position();
        RunSeconds(5);
        const Vector3 after = camera->transform().Position();
        for (const Vector3 at : {before, after})
            EXPECT_NEAR(flatOffset(at).Length(), 12, 0.5f);
        // Slow, but seen to move: between a thirty-sixth and an eighth of a turn in five seconds.
        const float turned =
            std::acos(Vector3::Dot(flatOffset(before).Normalized(), flatOffset(after).Normalized())) *
            engine::kRadToDeg;
        EXPECT_GT(turned, 10);
        EXPECT_LT(turned, 45);

        const engine::Transform& view = camera->transform();
        const Vector3 towards = (vehicle - after).Normalized();
        EXPECT_GT(Vector3::Dot(view.Forward(), towards), std::cos(40 * engine::kDegToRad));
        EXPECT_GT(Vector3::Dot(view.Up(), towards), -std::sin(30 * engine::kDegToRad));
        EXPECT_LT(Vector3::Dot(view.Up(), towards), -std::sin(10 * engine::kDegToRad));
        const float aside = Vector3::Dot(view.Right(), towards);
        if (screen.vehicleLeftOfMiddle)
            EXPECT_LT(aside, -std::sin(15 * engine::kDegToRad));
        else
            EXPECT_NEAR(aside, 0, 0.01f);
    }
}

}  // namespace
