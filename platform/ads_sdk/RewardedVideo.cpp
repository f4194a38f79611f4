/*
 * Fits the started and reward events into the full-screen show through its two scheduling hooks. A
 * skip ends the show through CloseEarly, which cancels the queued reward along with the normal
 * close.
 */
#include "platform/ads_sdk/RewardedVideo.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/log/Log.h"
#include "platform/ads_sdk/AdRuntime.h"

namespace platform::ads {

RewardedVideo::RewardedVideo(AdKey, AdRuntime& runtime) : FullScreenAd(runtime, AdKind::RewardedVideo, "") {}

void RewardedVideo::Load(const AdRequest& request, std::string_view adUnitId) {
    // Must come before StartLoad, which checks the unit and records the call under it.
    SetAdUnitId(adUnitId);
    StartLoad(request);
}

void RewardedVideo::Skip() {
    if (!IsOnScreen())
        return;
    RecordCall(AdAction::Tap, "skip");
    engine::Log::Info("Rewarded video skipped: " + Describe());
    CloseEarly();
}

double RewardedVideo::SecondsLeft() const {
    // The end can pass before the pump that closes the ad, so the difference is held at 0.
    return IsOnScreen() ? std::max(0.0, endsAt_ - Runtime().Now()) : 0.0;
}

void RewardedVideo::ScheduleAfterOpened() {
    Schedule(0.0, EventPhase::Show, [this] { Deliver(AdAction::Started, OnStarted); });
}

void RewardedVideo::ScheduleBeforeClosed(double closeDelaySeconds) {
    endsAt_ = Runtime().Now() + closeDelaySeconds;
    // The reward is fixed when the video starts, as a network pays what it offered.
    Schedule(closeDelaySeconds, EventPhase::Show, [this, reward = Settings().reward] {
        std::ostringstream detail;
        detail << reward.type << ' ' << reward.amount;
        RecordEvent(AdAction::Rewarded, detail.str());
        OnRewarded.Emit(reward);
    });
}

}  // namespace platform::ads
