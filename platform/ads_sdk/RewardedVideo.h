#pragma once

#include <string_view>

#include "platform/ads_sdk/AdRequest.h"
#include "platform/ads_sdk/AdSettings.h"
#include "platform/ads_sdk/FullScreenAd.h"
#include "platform/ads_sdk/Signal.h"

namespace platform::ads {

// The SDK's one rewarded video, shared by everything that asks for it. It lives for the whole run, so a
// handler whose owner goes away (a behaviour of an unloaded scene) must be removed by that owner.
// Shown, it reports opened, started, then rewarded and closed when the video ends; a player who skips
// it sees it close at once, unrewarded.
class RewardedVideo final : public FullScreenAd {
  public:
    RewardedVideo(AdKey key, AdRuntime& runtime);

    // Each load names its ad unit; the last one named is the video's unit from then on.
    void Load(const AdRequest& request, std::string_view adUnitId);

    // The player gives up watching: no reward, closed at the next pump. Ignored when not on screen.
    void Skip();
    // Real seconds until the video ends and pays; 0 when it is not on screen.
    double SecondsLeft() const;

    Signal<> OnStarted;
    Signal<const Reward&> OnRewarded;

  protected:
    void ScheduleAfterOpened() override;
    void ScheduleBeforeClosed(double closeDelaySeconds) override;

  private:
    double endsAt_ = 0;
};

}  // namespace platform::ads
