/*
 * Runs the panel that accompanies a rewarded video inside the headless runtime, with the shared
 * AdService instance instead of a service on a manual clock. The constructor leaves each test with
 * a scene and a video that has been given time to load. The tests then call Show, step a few
 * frames and look the panel's objects up by path.
 */
#include "platform/ads_sdk/RewardedVideoPanel.h"

#include <gtest/gtest.h>

#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UserInterface.h"
#include "platform/ads_sdk/AdService.h"
#include "support/GameFixture.h"

namespace platform::ads {
namespace {

class RewardedVideoPanelTest : public GameTest {
  protected:
    RewardedVideoPanelTest() {
        Build([] { engine::GameObject::Create("Game"); });
        video = AdService::Instance().SharedRewardedVideo();
        video->Load(AdRequest{}, TestRewardedVideoUnit);
        // The load has to be answered before a test calls Show, since the tests go straight to
        // showing.
        RunSeconds(2);
    }
    static bool ScreenShown() {
        engine::GameObject* screen = engine::HeadlessRuntime::FindPath("RewardedVideoPanel/Screen");
        // Covers both a panel that has not been created and one that exists but is switched off,
        // itself or through a parent.
        return screen != nullptr && screen->activeInHierarchy();
    }

    std::shared_ptr<RewardedVideo> video;
};

TEST_F(RewardedVideoPanelTest, ARunThatShowsNoVideoHasNoPanel) {
    EXPECT_EQ(engine::HeadlessRuntime::FindPath(RewardedVideoPanel::kObjectName), nullptr);
}

TEST_F(RewardedVideoPanelTest, ShowsWhileTheVideoPlaysAndCountsDownTheSeconds) {
    video->Show();
    Step(2);
    ASSERT_TRUE(ScreenShown());
    EXPECT_EQ(engine::HeadlessRuntime::TextAt("RewardedVideoPanel/Screen/Video/Countdown"), "Reward in 5");
    // Three seconds take the countdown from 5 to 2, and three more go past the end of the video.
    RunSeconds(3);
    EXPECT_EQ(engine::HeadlessRuntime::TextAt("RewardedVideoPanel/Screen/Video/Countdown"), "Reward in 2");
    RunSeconds(3);
    EXPECT_FALSE(ScreenShown());

    // The same panel serves the next video, in the next scene too.
    Build([] { engine::GameObject::Create("Later"); });
    video->Load(AdRequest{}, TestRewardedVideoUnit);
    RunSeconds(2);
    video->Show();
    Step(2);
    EXPECT_TRUE(ScreenShown());
}

TEST_F(RewardedVideoPanelTest, TheSkipButtonClosesTheVideoUnrewarded) {
    video->Show();
    Step(2);
    engine::GameObject* skip = engine::HeadlessRuntime::FindPath("RewardedVideoPanel/Screen/SkipButton");
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(engine::UserInterface::Tap(*skip).ok);
    Step(2);
    EXPECT_FALSE(video->IsOnScreen());
    EXPECT_FALSE(ScreenShown());
    for (const auto& record : AdService::Instance().Records())
        EXPECT_NE(record.action, AdAction::Rewarded);
}

}  // namespace
}  // namespace platform::ads
