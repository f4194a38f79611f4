/*
 * Runs a full-screen ad from an accepted Show to its closed event. Show trades the loaded state
 * for the showing flag and queues the whole show in one go, with hooks where a subclass adds its
 * own events. The flag then stays set until the closed event runs, whether the show ends in time
 * or early.
 */
#include "platform/ads_sdk/FullScreenAd.h"

#include "engine/log/Log.h"
#include "platform/ads_sdk/AdRuntime.h"

namespace platform::ads {

void FullScreenAd::Show() {
    if (IgnoredAfterDestroy(AdAction::Show))
        return;
    const std::string refusal = ShowRefusal();
    RecordCall(AdAction::Show, refusal);
    if (!refusal.empty()) {
        engine::Log::Info("Ad not shown (" + refusal + "): " + Describe());
        return;
    }
    ClearLoaded();
    showing_ = true;
    LogShown();
    ScheduleShow();
}

void FullScreenAd::CancelEventsOnDestroy() {
    if (!showing_) {
        Ad::CancelEventsOnDestroy();
        return;
    }
    // Only load events are dropped, because the queued closed event is what clears showing_;
    // without it the ad would stay on screen for good.
    Runtime().Queue().Cancel(Id(), EventPhase::Load);
}

void FullScreenAd::CloseEarly() {
    if (!showing_)
        return;
    // Must come before the new closed event is queued, as that one has the same id and phase and
    // would be cancelled too.
    Runtime().Queue().Cancel(Id(), EventPhase::Show);
    Schedule(0.0, EventPhase::Show, [this] {
        showing_ = false;
        Deliver(AdAction::Closed, OnClosed);
    });
}

std::string FullScreenAd::ShowRefusal() const {
    if (!IsLoaded())
        return "not loaded";
    if (Runtime().FullScreenAdOnScreen())
        return "another ad is on screen";
    return {};
}

void FullScreenAd::ScheduleShow() {
    const double closeDelay = Settings().showSeconds;
    Schedule(0.0, EventPhase::Show, [this] { Deliver(AdAction::Opened, OnOpened); });
    ScheduleAfterOpened();
    if (Settings().playerTapsAds) {
        Schedule(0.0, EventPhase::Show, [this] { Deliver(AdAction::LeftApplication, OnLeftApplication); });
    }
    // Queued ahead of closed with the same delay, so what the hook adds is delivered first.
    ScheduleBeforeClosed(closeDelay);
    Schedule(closeDelay, EventPhase::Show, [this] {
        // Cleared before the handlers run, so a closed handler that shows another ad is not
        // refused because of this one.
        showing_ = false;
        Deliver(AdAction::Closed, OnClosed);
    });
}

}  // namespace platform::ads
