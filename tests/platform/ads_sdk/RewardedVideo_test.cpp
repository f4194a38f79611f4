/*
 * Covers the rewarded video, a single object that the service hands to everyone and that is loaded
 * again for each showing. A full showing delivers Opened, Started, Rewarded and Closed in that
 * order, and a skipped one leaves out Rewarded. The tests check this through handlers and through
 * the service's records.
 */
#include "platform/ads_sdk/RewardedVideo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ads_sdk/AdsTestFixture.h"

namespace platform::ads {
namespace {

using ::testing::ElementsAre;

class RewardedVideoTest : public AdsTest {
  protected:
    // Advances by the fixture's 1 s load time, which also moves the clock for any other ad in the
    // test.
    std::shared_ptr<RewardedVideo> LoadedVideo() {
        auto video = ads_.SharedRewardedVideo();
        video->Load(AdRequest{}, TestRewardedVideoUnit);
        Advance(1.0);
        EXPECT_TRUE(video->IsLoaded());
        return video;
    }
};

TEST_F(RewardedVideoTest, EveryoneGetsTheSameVideoAndEachLoadNamesItsAdUnit) {
    auto video = ads_.SharedRewardedVideo();
    EXPECT_EQ(video, ads_.SharedRewardedVideo());
    video->Load(AdRequest{}, "configured-unit");
    EXPECT_EQ(video->AdUnitId(), "configured-unit");
}

TEST_F(RewardedVideoTest, AShownVideoRewardsAtItsEndJustBeforeClosing) {
    AdSettings settings = TestSettings();
    settings.reward = {"gems", 25.0};
    ads_.Configure(settings);
    auto video = LoadedVideo();
    std::vector<std::string> heard;
    video->OnOpened.Add([&] { heard.push_back("opened"); });
    video->OnStarted.Add([&] { heard.push_back("started"); });
    video->OnRewarded.Add([&](const Reward& reward) {
        // The cast gives "25", where to_string on the double would give "25.000000".
        heard.push_back("rewarded " + reward.type + " " + std::to_string(static_cast<int>(reward.amount)));
    });
    video->OnClosed.Add([&] { heard.push_back("closed"); });

    video->Show();
    EXPECT_FALSE(video->IsLoaded());
    Advance(0.0);
    EXPECT_THAT(heard, ElementsAre("opened", "started"));
    // Rewarded and Closed come from the same pump, so their order is all that lets a game grant
    // the reward before it reacts to the close.
    Advance(5.0);
    EXPECT_THAT(heard, ElementsAre("opened", "started", "rewarded gems 25", "closed"));
    EXPECT_EQ(ads_.Records().back().action, AdAction::Closed);
    EXPECT_EQ(ads_.Records()[ads_.Records().size() - 2].detail, "gems 25");
}

TEST_F(RewardedVideoTest, ATappedVideoLeavesTheApplicationAfterItStarted) {
    AdSettings settings = TestSettings();
    settings.playerTapsAds = true;
    ads_.Configure(settings);
    auto video = LoadedVideo();
    video->Show();
    Advance(5.0);
    EXPECT_THAT(Delivered(video.get()),
                ElementsAre("Loaded", "Opened", "Started", "LeftApplication", "Rewarded", "Closed"));
}

TEST_F(RewardedVideoTest, AClosedHandlerMayLoadTheNextVideo) {
    auto video = LoadedVideo();
    // The handler runs in the pump at 6.0, so the new answer is due at 7.0 and the video is not
    // yet loaded right after the close.
    video->OnClosed.Add([&] { video->Load(AdRequest{}, TestRewardedVideoUnit); });
    video->Show();
    Advance(5.0);
    EXPECT_FALSE(video->IsLoaded());
    Advance(1.0);
    ASSERT_TRUE(video->IsLoaded());

    video->Show();  // the reloaded video shows like the first
    Advance(5.0);
    EXPECT_THAT(Delivered(video.get()), ElementsAre("Loaded", "Opened", "Started", "Rewarded", "Closed",
                                                    "Loaded", "Opened", "Started", "Rewarded", "Closed"));
}

TEST_F(RewardedVideoTest, AVideoAndAnInterstitialDoNotShareTheScreen) {
    auto interstitial = LoadedInterstitial();
    auto video = LoadedVideo();
    interstitial->Show();
    video->Show();
    // The refused Show does not use up the load, so the video can be shown later.
    EXPECT_TRUE(video->IsLoaded());
    EXPECT_FALSE(video->IsOnScreen());
}

TEST_F(RewardedVideoTest, ASkippedVideoClosesAtTheNextPumpWithoutAReward) {
    auto video = LoadedVideo();
    video->Show();
    Advance(2.0);
    EXPECT_DOUBLE_EQ(video->SecondsLeft(), 3.0);
    video->Skip();
    // Skip only brings the close forward; the video holds the screen until the next pump.
    EXPECT_TRUE(video->IsOnScreen());
    Advance(0.0);
    EXPECT_FALSE(video->IsOnScreen());
    EXPECT_DOUBLE_EQ(video->SecondsLeft(), 0.0);
    // Time goes from 3.0 to 8.0, past the original end at 6.0. A Rewarded or second Closed left in
    // the queue would turn up here.
    Advance(5.0);
    EXPECT_THAT(Delivered(video.get()), ElementsAre("Loaded", "Opened", "Started", "Closed"));
    video->Skip();  // nothing on screen: ignored
    EXPECT_THAT(Delivered(video.get()), ElementsAre("Loaded", "Opened", "Started", "Closed"));
}

}  // namespace
}  // namespace platform::ads
