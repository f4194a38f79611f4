#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/time/Clock.h"
#include "platform/ads_sdk/Ad.h"
#include "platform/ads_sdk/AdRecord.h"
#include "platform/ads_sdk/AdRequest.h"
#include "platform/ads_sdk/AdRuntime.h"
#include "platform/ads_sdk/AdSettings.h"
#include "platform/ads_sdk/Banner.h"
#include "platform/ads_sdk/Interstitial.h"
#include "platform/ads_sdk/RewardedVideo.h"
#include "platform/ads_sdk/TestAdUnits.h"

namespace platform::ads {

// A simulated mobile ads SDK: interstitials, banners and one shared rewarded video, answered by a
// network whose fill, latency and show length come from AdSettings. Events never reach the game inside
// its own calls; they wait in a queue against real time and Pump, called by the runtime once per frame
// between frames, delivers them on the main thread. Every call and delivered event is recorded.
// Main thread only.
class AdService {
  public:
    // Without a clock the SDK uses its own system clock.
    explicit AdService(AdSettings settings = {}, std::shared_ptr<const engine::Clock> clock = nullptr);
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // The SDK of the running game, as the game would reach a phone SDK. Each runtime makes its own
    // (platform::ConnectPlatformServices) and destroys it after its objects, so no ad outlives it.
    static AdService& Instance();

    const AdSettings& Settings() const { return runtime_.Settings(); }
    // Takes effect for later calls; also restarts the fill draws from the new seed.
    void Configure(AdSettings settings) { runtime_.Configure(std::move(settings)); }

    // `onComplete` runs at the next pump. Loads do not wait for it, as on phones.
    void Initialize(std::function<void()> onComplete);
    bool IsInitialized() const { return initialized_; }

    std::shared_ptr<Interstitial> CreateInterstitial(std::string_view adUnitId);
    std::shared_ptr<Banner> CreateBanner(std::string_view adUnitId, BannerSize size = StandardBannerSize,
                                         BannerPosition position = BannerPosition::Top);
    // The same object on every call.
    std::shared_ptr<RewardedVideo> SharedRewardedVideo();

    // Delivers, in order, every event whose time has come; handlers may call back into the SDK.
    void Pump() {
        runtime_.NotePump();
        runtime_.Queue().DeliverDue(runtime_.Now());
        runtime_.FollowFullScreenAds();
    }
    // Hears true while a full-screen ad covers the app and false once it has closed.
    void SetApplicationPauseHook(std::function<void(bool)> hook) {
        runtime_.SetApplicationPauseHook(std::move(hook));
    }
    std::size_t PendingEventCount() const { return runtime_.Queue().Size(); }

    // What a window would draw: the full-screen ad being shown and the visible banners.
    std::vector<std::shared_ptr<const Ad>> AdsOnScreen() const { return runtime_.AdsOnScreen(); }

    const std::vector<AdRecord>& Records() const { return runtime_.Recorder().All(); }
    // Records since the previous call, for the driver's "ads" command.
    std::vector<AdRecord> TakeNewRecords() { return runtime_.Recorder().TakeNew(); }

  private:
    template <typename AdType, typename... Args>
    std::shared_ptr<AdType> Make(Args&&... args);

    AdRuntime runtime_;
    std::shared_ptr<RewardedVideo> rewardedVideo_;
    bool initialized_ = false;
};

}  // namespace platform::ads
