/*
 * Turns delays into due times on one clock, stamps records with that clock, and watches the live
 * ads to tell the app when it is covered. Ads are tracked by weak references, so being listed here
 * does not keep them alive.
 */
#include "platform/ads_sdk/AdRuntime.h"

#include <algorithm>
#include <utility>

#include "platform/ads_sdk/Ad.h"

namespace platform::ads {
using engine::OrSystemClock;

// Members initialise in the order the header declares them: fill_ reads settings_ and lastPump_
// reads clock_, so both sources must stay declared first.
AdRuntime::AdRuntime(AdSettings settings, std::shared_ptr<const engine::Clock> clock)
    : settings_(std::move(settings)),
      clock_(OrSystemClock(std::move(clock))),
      fill_(settings_.fillSeed),
      lastPump_(clock_->Now()) {}

void AdRuntime::Configure(AdSettings settings) {
    settings_ = std::move(settings);
    // Reads the seed from settings_ because the argument has already been moved from.
    fill_ = FillRoll(settings_.fillSeed);
}

void AdRuntime::Schedule(double delaySeconds, std::uint64_t adId, EventPhase phase,
                         EventQueue::Delivery deliver) {
    queue_.Push(Now() + delaySeconds, adId, phase, std::move(deliver));
}

void AdRuntime::Record(AdAction action, AdKind kind, std::uint64_t adId, std::string_view adUnitId,
                       std::string detail) {
    recorder_.Add({0, Now(), action, kind, adId, std::string(adUnitId), std::move(detail)});
}

void AdRuntime::Track(const std::shared_ptr<const Ad>& ad) {
    // Pruning at each addition keeps the list from growing with every ad ever made.
    std::erase_if(ads_, [](const auto& tracked) { return tracked.expired(); });
    ads_.push_back(ad);
}

std::vector<std::shared_ptr<const Ad>> AdRuntime::AdsOnScreen() const {
    std::vector<std::shared_ptr<const Ad>> onScreen;
    for (const auto& tracked : ads_) {
        if (auto ad = tracked.lock(); ad != nullptr && ad->IsOnScreen())
            onScreen.push_back(std::move(ad));
    }
    return onScreen;
}

bool AdRuntime::FullScreenAdOnScreen() const {
    const auto onScreen = AdsOnScreen();
    return std::any_of(onScreen.begin(), onScreen.end(),
                       [](const auto& ad) { return ad->Kind() != AdKind::Banner; });
}

void AdRuntime::FollowFullScreenAds() {
    const bool covered = FullScreenAdOnScreen();
    if (covered == pausedTheApp_)
        return;
    // Updated before the hook runs, so a hook that leads back here sees no change and is not
    // called twice.
    pausedTheApp_ = covered;
    if (pauseHook_)
        pauseHook_(covered);
}

}  // namespace platform::ads
