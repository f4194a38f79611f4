/*
 * Derives a banner's visibility from two independent flags, loaded in the base and hidden here, so
 * loading and showing can come in either order. The log line is written where the pair turns
 * visible, in Show or in WhenLoaded.
 */
#include "platform/ads_sdk/Banner.h"

#include <utility>

namespace platform::ads {

Banner::Banner(AdKey, AdRuntime& runtime, std::string adUnitId, BannerSize size, BannerPosition position)
    : Ad(runtime, AdKind::Banner, std::move(adUnitId)), size_(size), position_(position) {}

void Banner::Load(const AdRequest& request) {
    StartLoad(request);
}

void Banner::Show() {
    if (IgnoredAfterDestroy(AdAction::Show))
        return;
    RecordCall(AdAction::Show);
    // Taken before the flag changes, so a second Show on a visible banner logs nothing.
    const bool wasVisible = IsVisible();
    hidden_ = false;
    if (!wasVisible && IsVisible())
        LogShown();
}

void Banner::Hide() {
    if (IgnoredAfterDestroy(AdAction::Hide))
        return;
    RecordCall(AdAction::Hide);
    hidden_ = true;
}

void Banner::WhenLoaded() {
    if (!hidden_)
        LogShown();
}

void Banner::SimulateTap() {
    if (IgnoredAfterDestroy(AdAction::Tap))
        return;
    RecordCall(AdAction::Tap, IsVisible() ? "" : "not visible");
    if (!IsVisible())
        return;
    // Opened goes out before left-application because it is pushed first. Show-phase events
    // survive a new load, but destroying the banner cancels them.
    Schedule(0.0, EventPhase::Show, [this] { Deliver(AdAction::Opened, OnOpened); });
    Schedule(0.0, EventPhase::Show, [this] { Deliver(AdAction::LeftApplication, OnLeftApplication); });
    Schedule(Settings().showSeconds, EventPhase::Show, [this] { Deliver(AdAction::Closed, OnClosed); });
}

}  // namespace platform::ads
