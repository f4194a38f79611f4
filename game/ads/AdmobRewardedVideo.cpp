/*
 * Loads, shows and logs the events of the rewarded video that the ad service shares across the
 * run. Start settles from the device's memory whether ads may be used, then a coroutine
 * initializes the service and, after a pause, requests the video. A request attaches this
 * behaviour's handlers before it loads, and they stay attached until a different video replaces
 * that one or the behaviour is destroyed. WatchRewardedVideo is the coroutine for callers: it asks
 * the loader in the scene to show its video, then holds back the reward callback while that video
 * is on screen.
 */
#include "game/ads/AdmobRewardedVideo.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "game/ads/AdsManager.h"

using platform::ads::AdService;

namespace {

// Devices at or below this much memory never load a rewarded video.
constexpr float kLowMemoryMegabytes = 1024;

}  // namespace

void AdmobRewardedVideo::Start() {
    // Set before the coroutine starts, since LateRequest reads it after each of its first two
    // waits.
    canCAllAds = GetRamSizeSystem() > kLowMemoryMegabytes;
    StartCoroutine(LateRequest());
}

engine::Sequence AdmobRewardedVideo::LateRequest() {
    co_await engine::WaitSeconds(1.0);
    if (canCAllAds)
        AdService::Instance().Initialize([] {});
    // Initialize gets an empty callback, so this pause is all that separates it from the request,
    // which comes about 2 seconds after Start (1.0 + 1.0).
    co_await engine::WaitSeconds(1.0);
    if (canCAllAds)
        RequestRewardBasedVideo();
    co_await engine::WaitSeconds(0.2);
}

void AdmobRewardedVideo::RequestRewardBasedVideo() {
    AdsManager* ads = AdsManager::Instance.Value().Get();
    if (ads == nullptr) {
        engine::Log::Error("AdmobRewardedVideo: no AdsManager to name the rewarded video's ad unit");
        return;
    }
    rewardBasedVideo = AdService::Instance().SharedRewardedVideo();
    // Attached before Load, so an outcome reported during the call still reaches the handlers.
    AttachHandlers();
    rewardBasedVideo->Load(AdsManager::AdRequestBuild(), ads->RewardedVideoId);
}

void AdmobRewardedVideo::ShowRewardedVideo() {
    if (!canCAllAds)
        return;
    // The pointer is null until a request has found an AdsManager.
    if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded()) {
        engine::Log::Info("RewardedVideoIsNotCalling");
        return;
    }
    rewardBasedVideo->Show();
    engine::Log::Info("RewardedVideoIsCalling");
}

float AdmobRewardedVideo::GetRamSizeSystem() {
    return AdsManager::GetRamSizeSystem();
}

// The video is shared by the whole run: handlers added on every request would pile up, one more per
// load, and would outlive this behaviour.
void AdmobRewardedVideo::AttachHandlers() {
    // A repeat request for the same video keeps its existing subscriptions.
    if (attachedTo_ == rewardBasedVideo)
        return;
    DetachHandlers();
    attachedTo_ = rewardBasedVideo;
    platform::ads::RewardedVideo& video = *attachedTo_;
    // Each handler captures a bare this, so the value Add returns is kept for DetachHandlers to
    // remove it by.
    subscriptions_.loaded = video.OnLoaded.Add([this] { HandleRewardBasedVideoLoaded(); });
    subscriptions_.failedToLoad = video.OnFailedToLoad.Add(
        [this](const std::string& message) { HandleRewardBasedVideoFailedToLoad(message); });
    subscriptions_.opened = video.OnOpened.Add([this] { HandleRewardBasedVideoOpened(); });
    subscriptions_.started = video.OnStarted.Add([this] { HandleRewardBasedVideoStarted(); });
    subscriptions_.rewarded = video.OnRewarded.Add(
        [this](const platform::ads::Reward& reward) { HandleRewardBasedVideoRewarded(reward); });
    subscriptions_.closed = video.OnClosed.Add([this] { HandleRewardBasedVideoClosed(); });
    subscriptions_.leftApplication =
        video.OnLeftApplication.Add([this] { HandleRewardBasedVideoLeftApplication(); });
}

void AdmobRewardedVideo::DetachHandlers() {
    // Nothing is attached on the first request, or when the behaviour is destroyed before one.
    if (!attachedTo_)
        return;
    platform::ads::RewardedVideo& video = *attachedTo_;
    video.OnLoaded.Remove(subscriptions_.loaded);
    video.OnFailedToLoad.Remove(subscriptions_.failedToLoad);
    video.OnOpened.Remove(subscriptions_.opened);
    video.OnStarted.Remove(subscriptions_.started);
    video.OnRewarded.Remove(subscriptions_.rewarded);
    video.OnClosed.Remove(subscriptions_.closed);
    video.OnLeftApplication.Remove(subscriptions_.leftApplication);
    // Released only after the removals: when a new video replaces this one, rewardBasedVideo
    // already points to the new one, and this may be the last owner.
    attachedTo_.reset();
    subscriptions_ = {};
}

void AdmobRewardedVideo::OnDestroy() {
    DetachHandlers();
}

void AdmobRewardedVideo::HandleRewardBasedVideoLoaded() {
    engine::Log::Info("HandleRewardBasedVideoLoaded event received");
}

void AdmobRewardedVideo::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    engine::Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdmobRewardedVideo::HandleRewardBasedVideoOpened() {
    engine::Log::Info("HandleRewardBasedVideoOpened event received");
}

void AdmobRewardedVideo::HandleRewardBasedVideoStarted() {
    engine::Log::Info("HandleRewardBasedVideoStarted event received");
}

// The reward is the game's to give, by whoever bound the watch-video control.
void AdmobRewardedVideo::HandleRewardBasedVideoRewarded(const platform::ads::Reward& reward) {
    (void)reward.type;
    (void)reward.amount;
}

void AdmobRewardedVideo::HandleRewardBasedVideoClosed() {
    engine::Log::Info("HandleRewardBasedVideoClosed event received");
}

void AdmobRewardedVideo::HandleRewardBasedVideoLeftApplication() {
    engine::Log::Info("HandleRewardBasedVideoLeftApplication event received");
}

engine::Sequence WatchRewardedVideo(std::function<void()> reward) {
    std::shared_ptr<platform::ads::RewardedVideo> video;
    if (auto* loader = engine::GameObject::FindObjectOfType<AdmobRewardedVideo>()) {
        loader->ShowRewardedVideo();
        video = loader->rewardBasedVideo;
    }
    // The local shared pointer lives in the coroutine's frame, so the raw pointer in the wait
    // condition stays valid even if the loader is destroyed meanwhile.
    if (video && video->IsOnScreen())
        co_await engine::WaitUntil([shown = video.get()] { return !shown->IsOnScreen(); });
    reward();
}
