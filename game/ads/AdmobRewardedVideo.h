#pragma once

#include <functional>
#include <memory>

#include "engine/objects/Behaviour.h"
#include "engine/sequences/Sequence.h"
#include "platform/ads_sdk/AdService.h"
#include "platform/ads_sdk/Signal.h"

// Loads the SDK's shared rewarded video once, shortly after it first runs, and shows it on request.
// It grants nothing itself. The video lives for the whole run and this behaviour only as long as its
// scene, so it attaches its handlers once and takes them back when it is destroyed.
class AdmobRewardedVideo : public engine::Behaviour {
  public:
    std::shared_ptr<platform::ads::RewardedVideo> rewardBasedVideo;
    bool canCAllAds = false;

    void Start() override;
    void OnDestroy() override;

    void RequestRewardBasedVideo();
    void ShowRewardedVideo();
    static float GetRamSizeSystem();

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const platform::ads::Reward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

  private:
    engine::Sequence LateRequest();
    void AttachHandlers();
    void DetachHandlers();

    struct Subscriptions {
        platform::ads::SubscriptionId loaded = 0, failedToLoad = 0, opened = 0, started = 0, rewarded = 0,
                                      closed = 0, leftApplication = 0;
    };
    std::shared_ptr<platform::ads::RewardedVideo> attachedTo_;
    Subscriptions subscriptions_;
};

// The whole action of a watch-video control: shows the scene's rewarded video, then runs `reward` once
// the video is off the screen, watched to the end or skipped. The game's video rewards never wait on
// the ad's outcome, so with no video to show `reward` runs at once. Start it on the control's
// behaviour; hiding that object drops the reward.
engine::Sequence WatchRewardedVideo(std::function<void()> reward);
