// The weapon upgrade screen, the nitro flame and a rewarded video as the window draws them; the
// pictures are left in the temporary folder for people to look at.
#include <gtest/gtest.h>

#include <string>

#include "app/window/Screenshot.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UserInterface.h"
#include "game/core/PrefsKeys.h"
#include "game/core/SceneTable.h"
#include "game/gameplay/GameManager.h"
#include "platform/ads_sdk/AdService.h"
#include "platform/vehicle/OnFootCharacter.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/BuildList.h"
#include "scenes/gameplay/ScenePaths.h"
#include "support/GameFixture.h"
#include "support/window/WindowTestSupport.h"

namespace {

namespace paths = scenes::gameplay_scene::paths;
using engine::HeadlessRuntime;

// Held as a std::string so that the tests can append child paths with +.
const std::string kPopUp{paths::VehiclePopUp};

// Starts each test with mode 0 and level 1 in the save. The scene is not loaded here, so a test
// can still write its own prefs before it calls LoadLevel or OpenUpgradeScreen.
class UpgradesWindowTest : public GameTest {
  protected:
    UpgradesWindowTest() {
        scenes::RegisterBuildList(runtime());
        engine::Prefs::SetInt(core::keys::mode_is, 0);
        engine::Prefs::SetInt(core::keys::selected_level_is, 1);
    }
    void LoadLevel() {
        runtime().scenes().LoadScene(core::GamePlayScene);
        // The long run of steps lets the level load and settle before a test looks up objects in
        // it.
        Step(240);
    }
    // Loads the level itself, then takes the player's route: the walker is put on the area of
    // vehicle 1, three steps pass for the pop-up to react, and its upgrade button is tapped.
    void OpenUpgradeScreen() {
        LoadLevel();
        auto* walker = HeadlessRuntime::FindPath(paths::OnFootCharacter)
                           ->GetComponent<platform::vehicle::OnFootCharacter>();
        walker->Teleport(HeadlessRuntime::FindPath(paths::VehicleArea(1))->transform().Position(), 0);
        Step(3);
        Tap(kPopUp + "/UpgradeButton");
        Step();
    }
    // Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, so
    // the calling test carries on to its next line.
    static void Tap(const std::string& path) {
        engine::GameObject* object = HeadlessRuntime::FindPath(path);
        ASSERT_NE(object, nullptr) << path;
        auto tapped = engine::UserInterface::Tap(*object);
        ASSERT_TRUE(tapped.ok) << path << ": " << tapped.error;
    }
    // Rows are stored one after another with four bytes to a pixel: in a picture 1280 wide, pixel
    // (2, 1) starts at byte (1280 + 2) * 4 = 5128. The stored alpha is ignored and 1 is returned
    // instead.
    static engine::Color Pixel(const window::Picture& picture, int x, int y) {
        size_t i = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4;
        return {picture.pixels[i] / 255.0f, picture.pixels[i + 1] / 255.0f, picture.pixels[i + 2] / 255.0f,
                1};
    }
};

TEST_F(UpgradesWindowTest, TheUpgradeScreenCoversThePopUp) {
    OPEN_WINDOW_OR_SKIP(front, 1280, 720);
    // Saved before the level loads, so the values are already there whenever the scene reads them.
    engine::Prefs::SetInt(core::keys::Gun(1, core::keys::GunStat::Damage), 2);
    engine::Prefs::SetInt(core::keys::Gun(1, core::keys::GunStat::Magzine), 4);
    OpenUpgradeScreen();
    ASSERT_TRUE(HeadlessRuntime::FindPath(kPopUp + "/WeaponUpgradeScreen")->activeInHierarchy());
    ShootPicture(*front, "upgrade-screen.png");
}

TEST_F(UpgradesWindowTest, BoostingVehicleOneShowsItsUpgradedFlame) {
    OPEN_WINDOW_OR_SKIP(front, 1280, 720);
    engine::Prefs::SetInt(core::keys::Gun(1, core::keys::GunStat::Acc), 1);
    engine::Prefs::SetInt(core::keys::CarNumber, 1);
    // The choice of vehicle is set in the save and in GameManager's static fields, and all of it
    // before LoadLevel, so that the scene starts with vehicle 1.
    GameManager::VehicleNum = 1;
    GameManager::from_next = true;
    LoadLevel();
    engine::Input::SetAxis(platform::vehicle::kBoostAxis, 2);
    Step(20);
    // The Acc level saved as 1 is expected to light the flame object that ends in _1.
    ASSERT_TRUE(
        HeadlessRuntime::FindPath(paths::ConfiguredVehicle(1) + "/Nitro/NosLevel_1")->activeInHierarchy());
    ShootPicture(*front, "nitro-flame.png");
}

// The video is a canvas above the game's: its picture sits in the middle of the window.
TEST_F(UpgradesWindowTest, ARewardedVideoCoversTheGameWithItsCountDown) {
    OPEN_WINDOW_OR_SKIP(front, 1280, 720);
    OpenUpgradeScreen();
    Tap(kPopUp + "/WeaponUpgradeScreen/Stat_RANGE/VideoButton");
    Step(3);
    ASSERT_TRUE(HeadlessRuntime::FindPath("RewardedVideoPanel/Screen")->activeInHierarchy());
    window::Picture picture = ShootPicture(*front, "rewarded-video.png");
    // Samples a little above the centre: in a 1280 x 720 picture this is pixel (640, 288). The
    // tolerance of 0.05 below is about 13 of the 255 steps in a channel.
    engine::Color middle = Pixel(picture, picture.width / 2, picture.height * 2 / 5);
    EXPECT_NEAR(middle.r, 0.16f, 0.05f);
    EXPECT_NEAR(middle.g, 0.22f, 0.05f);
    EXPECT_NEAR(middle.b, 0.5f, 0.05f);
}

TEST_F(UpgradesWindowTest, TheReviveOfferHasItsWatchVideoButton) {
    OPEN_WINDOW_OR_SKIP(front, 1280, 720);
    LoadLevel();
    // The offer is opened directly, so the test need not first make the player fail.
    GameManager::instance.Value()->OnRevivePanel();
    Step();
    ShootPicture(*front, "revive-offer.png");
    // The tap is itself the check: Tap reports a failure if the button is missing or does not
    // accept it.
    Tap(std::string(paths::RevivePanel) + "/WatchVideoButton");
}

}  // namespace
