/*
 * Checks the ad test screen and the demo calls against an AdsManager placed in the same scene.
 * BuildSplash wires a Splash to its toggle, button and input field and steps a frame; a test then
 * types an index, presses the button and reads the results from the screen, the log and the
 * controller. The demo calls come from a plain object outside the scene and reach the controller
 * through AdsManager::Instance.
 */
#include "game/ads/AdTestScreens.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/objects/GameObject.h"
#include "game/ads/AdsManager.h"
#include "support/GameFixture.h"

using engine::GameObject;

namespace {

class AdTestScreensTest : public GameTest {
  protected:
    void BuildSplash() {
        Build([&] {
            GameObject::Create("Ads")->AddComponent<AdsManager>();
            GameObject* screen = GameObject::Create("Splash");
            splash = screen->AddComponent<Splash>();
            splash->UserConsentToggle = GameObject::Create("Consent", screen)->AddComponent<engine::Toggle>();
            splash->initButton = GameObject::Create("Init", screen)->AddComponent<engine::Button>();
            field = GameObject::Create("Index", screen)->AddComponent<engine::InputField>();
            splash->sceneIndextxtField = field;
        });
        Step();
    }
    Splash* splash = nullptr;
    engine::InputField* field = nullptr;
};

// A bad number is logged and the rest of the action still runs; an empty one is simply skipped.
TEST_F(AdTestScreensTest, PendingTakesTheTypedIndexThenDisablesTheScreenAndShowsTheBanner) {
    struct Case {
        const char* typed;
        int index;
        bool logged;
    };
    for (const Case& c :
         {Case{"", 0, false}, Case{"7", 7, false}, Case{"7x", 0, true}, Case{"nine", 0, true}}) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        // A new scene for each row gives a new Splash, so the 7 read in one row cannot linger
        // where the next expects 0.
        BuildSplash();
        field->SetText(c.typed);
        splash->PendingButtonPressed();
        EXPECT_EQ(splash->sceneIndex, c.index);
        EXPECT_EQ(runtime().log().Count("Unable to parse sceneIndex"), c.logged ? 1u : 0u);
        EXPECT_FALSE(splash->initButton->interactable);
        EXPECT_FALSE(splash->UserConsentToggle->interactable);
        ASSERT_NE(AdsManager::Instance->bannerView, nullptr);
        // Starts the next row from an empty log, so that "nine" is not charged with the line from
        // "7x".
        runtime().log().Clear();
    }
}

TEST_F(AdTestScreensTest, DemoCallsReachTheAdController) {
    BuildSplash();
    DemoCalls demo;
    demo.ShowBanner();
    // Held so that this same banner can be asked after HideBanner whether it was destroyed.
    auto banner = AdsManager::Instance->bannerView;
    ASSERT_NE(banner, nullptr);
    demo.HideBanner();
    EXPECT_TRUE(banner->IsDestroyed());
    demo.ShowInterstitial();
    EXPECT_TRUE(ErrorLines().empty());
}

}  // namespace
