/*
 * Hands out the ads and gives them the one runtime they share, which learns of a new ad before the
 * caller does. Initialisation only queues its completion, so the callback comes from a later pump
 * and not from inside the call.
 */
#include "platform/ads_sdk/AdService.h"

#include <string>
#include <utility>

#include "engine/binding/Binding.h"

namespace platform::ads {

AdService::AdService(AdSettings settings, std::shared_ptr<const engine::Clock> clock)
    : runtime_(std::move(settings), std::move(clock)) {}

AdService& AdService::Instance() {
    return engine::Binding<AdService>::Get();
}

void AdService::Initialize(std::function<void()> onComplete) {
    runtime_.Record(AdAction::Initialize, AdKind::Sdk, 0, "", "");
    // Id 0 stands for the SDK itself. Ids from NextAdId start at 1, so cancelling the events of an
    // ad numbered there leaves this one alone.
    runtime_.Schedule(0.0, 0, EventPhase::Sdk, [this, onComplete = std::move(onComplete)] {
        // Set before the callback runs, so a callback that asks IsInitialized gets true.
        initialized_ = true;
        runtime_.Record(AdAction::InitializationComplete, AdKind::Sdk, 0, "", "");
        if (onComplete)
            onComplete();
    });
}

template <typename AdType, typename... Args>
std::shared_ptr<AdType> AdService::Make(Args&&... args) {
    auto ad = std::make_shared<AdType>(AdKey{}, runtime_, std::forward<Args>(args)...);
    runtime_.Track(ad);
    runtime_.Record(AdAction::Create, ad->Kind(), ad->Id(), ad->AdUnitId(), "");
    return ad;
}

std::shared_ptr<Interstitial> AdService::CreateInterstitial(std::string_view adUnitId) {
    return Make<Interstitial>(std::string(adUnitId));
}

std::shared_ptr<Banner> AdService::CreateBanner(std::string_view adUnitId, BannerSize size,
                                                BannerPosition position) {
    return Make<Banner>(std::string(adUnitId), size, position);
}

std::shared_ptr<RewardedVideo> AdService::SharedRewardedVideo() {
    // Made on first request and then held here, so it survives when callers drop it. Being
    // declared after runtime_, this pointer is released first, while the runtime still exists.
    if (rewardedVideo_ == nullptr)
        rewardedVideo_ = Make<RewardedVideo>();
    return rewardedVideo_;
}

}  // namespace platform::ads
