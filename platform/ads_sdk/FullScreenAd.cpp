/*
 * Runs a full-screen show as a chain of queued events between setting showing_ and clearing it in
 * the closed delivery. That flag blocks other full-screen ads, keeps the app paused and decides
 * what a destroy may cancel.
 */
#include "platform/ads_sdk/FullScreenAd.h"

#include <algorithm>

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
    // Needs showing_ already set; the app is then paused within this call instead of at the next
    // pump.
    Runtime().FollowFullScreenAds();
}

void FullScreenAd::CancelEventsOnDestroy() {
    if (!showing_) {
        Ad::CancelEventsOnDestroy();
        return;
    }
    Runtime().Queue().Cancel(Id(), EventPhase::Load);
}

void FullScreenAd::CloseEarly() {
    if (!showing_)
        return;
    // This also drops an opened event not yet delivered, so a show ended before the next pump
    // reports only closed. Repeated calls replace the queued close, so it is reported once.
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
    // The show is timed from the last pump, the frame's edge, so a call between frames and one at the
    // next frame's start (where a replay's clicks land) close at the same pump.
    const double sincePump = std::clamp(Runtime().Now() - Runtime().LastPump(), 0.0, Settings().showSeconds);
    // With showSeconds 5.0, a last pump at 10.0 and a call at 10.3, the delay is 4.7 and the close
    // is due at 15.0.
    const double closeDelay = Settings().showSeconds - sincePump;
    Schedule(0.0, EventPhase::Show, [this] { Deliver(AdAction::Opened, OnOpened); });
    ScheduleAfterOpened();
    if (Settings().playerTapsAds) {
        Schedule(0.0, EventPhase::Show, [this] { Deliver(AdAction::LeftApplication, OnLeftApplication); });
    }
    // Pushed before the close, so a subclass event with the same delay is delivered first.
    ScheduleBeforeClosed(closeDelay);
    Schedule(closeDelay, EventPhase::Show, [this] {
        // Cleared before the signal, so a closed handler can show another loaded ad at once.
        showing_ = false;
        Deliver(AdAction::Closed, OnClosed);
    });
}

}  // namespace platform::ads
