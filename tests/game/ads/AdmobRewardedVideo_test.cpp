/*
 * Checks how the rewarded video loader requests, shows and lets go of a video, and when the
 * coroutine that watches one pays its reward. A scene with an ad controller and a loader is built
 * for a chosen memory size, simulated seconds are run, and the results are read from the log, the
 * ad service's records and the video itself. The video belongs to the ad service and outlives the
 * loader, so the handlers attached to it matter as much as what is shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/device/Device.h"
#include "engine/objects/GameObject.h"
#include "game/ads/AdmobRewardedVideo.h"
#include "game/ads/AdsManager.h"
#include "platform/ads_sdk/AdService.h"
#include "support/GameFixture.h"

using engine::Device;
using engine::GameObject;
using platform::ads::AdAction;
using platform::ads::AdKind;
using platform::ads::AdService;

namespace {

class AdmobRewardedVideoTest : public GameTest {
  protected:
    // Overrides are set through a static call and could carry over into the next test, so they are
    // dropped here.
    ~AdmobRewardedVideoTest() override { Device::SetOverrides({}); }

    // The run's ad controller and, in the same scene, the video loader.
    void BuildLoader(int memoryMegabytes = 4096) {
        // Set before the scene is built, so that the components meet this memory size from their
        // first frame.
        Device::SetOverrides({memoryMegabytes, std::nullopt, std::nullopt});
        Build([&] {
            GameObject::Create("Ads")->AddComponent<AdsManager>();
            loader = GameObject::Create("RewardedVideo")->AddComponent<AdmobRewardedVideo>();
        });
        Step();
    }
    // Past the loader's two seconds and the load's answer.
    void RunUntilLoaded() { RunSeconds(4); }
    size_t LogCount(const std::string& line) { return runtime().log().Count(line); }
    // Counts rewarded videos alone, because the ad controller in the same scene leaves
    // interstitial records in the same service.
    static size_t Count(AdAction action) {
        size_t count = 0;
        for (const auto& record : AdService::Instance().Records())
            count += record.action == action && record.kind == AdKind::RewardedVideo;
        return count;
    }

    // Belongs to its game object and dangles once that object is destroyed.
    AdmobRewardedVideo* loader = nullptr;
};

// Strictly above 1024 MB: a device with exactly that much neither loads nor shows a video.
TEST_F(AdmobRewardedVideoTest, ADeviceOfExactly1024MegabytesNeverLoadsOrShows) {
    BuildLoader(1024);
    RunUntilLoaded();
    loader->ShowRewardedVideo();
    EXPECT_FALSE(loader->canCAllAds);
    EXPECT_FALSE(AdService::Instance().IsInitialized());
    EXPECT_EQ(Count(AdAction::Load), 0u);
    // At the gate the call ends without even this line, which tells a barred device from a video
    // that is merely not loaded.
    EXPECT_EQ(LogCount("RewardedVideoIsNotCalling"), 0u);
}

TEST_F(AdmobRewardedVideoTest, ShowsTheVideoOnlyWhileLoaded) {
    BuildLoader();
    loader->ShowRewardedVideo();
    EXPECT_EQ(LogCount("RewardedVideoIsNotCalling"), 1u);

    RunUntilLoaded();
    EXPECT_EQ(LogCount("HandleRewardBasedVideoLoaded event received"), 1u);
    loader->ShowRewardedVideo();
    EXPECT_EQ(LogCount("RewardedVideoIsCalling"), 1u);
    EXPECT_TRUE(loader->rewardBasedVideo->IsOnScreen());

    // Nothing loads a second video in this behaviour's life.
    RunSeconds(6);
    loader->ShowRewardedVideo();
    EXPECT_EQ(LogCount("RewardedVideoIsNotCalling"), 2u);
    EXPECT_EQ(Count(AdAction::Show), 1u);
    for (const char* line :
         {"HandleRewardBasedVideoOpened event received", "HandleRewardBasedVideoStarted event received",
          "HandleRewardBasedVideoClosed event received"})
        EXPECT_EQ(LogCount(line), 1u) << line;
}

TEST_F(AdmobRewardedVideoTest, AFailedLoadIsLoggedWithTheNetworksMessage) {
    platform::ads::AdSettings settings;
    settings.rewardedVideoFill = 0;
    settings.noFillMessage = "No fill";
    // Has to come before BuildLoader, so that the loader's first request already meets these
    // settings.
    AdService::Instance().Configure(settings);
    BuildLoader();
    RunUntilLoaded();
    EXPECT_EQ(LogCount("HandleRewardBasedVideoFailedToLoad event received with message: No fill"), 1u);
}

// The video is the run's; handlers added on every request would pile up, and a loader's handlers must
// leave with it.
TEST_F(AdmobRewardedVideoTest, HandlersAreAttachedOnceAndLeaveWithTheLoader) {
    BuildLoader();
    RunUntilLoaded();
    // Two requests in a row bring one more load between them: the loaded line stands at 2, one
    // from start-up and one from here.
    loader->RequestRewardBasedVideo();
    loader->RequestRewardBasedVideo();
    auto video = AdService::Instance().SharedRewardedVideo();
    EXPECT_EQ(video->OnLoaded.HandlerCount(), 1u);
    EXPECT_EQ(video->OnRewarded.HandlerCount(), 1u);
    RunSeconds(2);
    EXPECT_EQ(LogCount("HandleRewardBasedVideoLoaded event received"), 2u);

    loader->ShowRewardedVideo();
    // The game runs on under the video here, so that its loader can go mid-show.
    engine::Device::SetApplicationPaused(false);
    // From here on loader must not be used; the test goes on through its own hold on the video.
    GameObject::Destroy(loader->gameObject());
    Step();
    for (std::size_t handlers : {video->OnLoaded.HandlerCount(), video->OnOpened.HandlerCount(),
                                 video->OnClosed.HandlerCount(), video->OnRewarded.HandlerCount()})
        EXPECT_EQ(handlers, 0u);
    RunSeconds(6);  // the show ends after its loader is gone
    EXPECT_FALSE(video->IsOnScreen());
    EXPECT_EQ(LogCount("HandleRewardBasedVideoClosed event received"), 0u);
}

class WatchRewardedVideoTest : public AdmobRewardedVideoTest {
  protected:
    // Runs the coroutine on a behaviour apart from the loader. StartCoroutine carries it as far as
    // its first wait, so with no video to show the reward is counted before Watch returns.
    void Watch() {
        auto* runner = GameObject::Create("Button")->AddComponent<engine::Behaviour>();
        runner->StartCoroutine(WatchRewardedVideo([this] { ++rewards; }));
    }
    int rewards = 0;
};

TEST_F(WatchRewardedVideoTest, TheRewardComesWhenTheVideoIsOver) {
    BuildLoader();
    RunUntilLoaded();
    Watch();
    // After four seconds the video is still up and after six it is over, which ties the reward to
    // the end of the show and not to its start.
    RunSeconds(4);
    EXPECT_EQ(rewards, 0);
    RunSeconds(2);
    EXPECT_EQ(rewards, 1);
}

TEST_F(WatchRewardedVideoTest, ASkippedVideoStillRewardsAtOnce) {
    BuildLoader();
    RunUntilLoaded();
    Watch();
    Step();
    loader->rewardBasedVideo->Skip();
    Step(2);
    EXPECT_EQ(rewards, 1);
}

TEST_F(WatchRewardedVideoTest, WithNoVideoToShowTheRewardComesAtOnce) {
    BuildLoader();
    Watch();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(LogCount("RewardedVideoIsNotCalling"), 1u);
}

}  // namespace
