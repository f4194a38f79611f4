#pragma once

#include <string>

#include "platform/ads_sdk/Ad.h"

namespace platform::ads {

// An ad that covers the screen while it shows. As on a phone, only one is on screen at a time.
class FullScreenAd : public Ad {
  public:
    // Shows a loaded ad: it stops reporting loaded at once, reports opened at the next pump and closed
    // after the show duration. When it is not loaded, or another full-screen ad is on screen, the call
    // is a logged no-op.
    void Show();
    // From the show until the closed event is delivered, even when the ad is destroyed meanwhile.
    bool IsOnScreen() const override { return showing_; }

  protected:
    using Ad::Ad;

    // Extra events of a kind, queued right after opened and right before closed.
    virtual void ScheduleAfterOpened() {}
    virtual void ScheduleBeforeClosed(double closeDelaySeconds) { (void)closeDelaySeconds; }
    // A player never sees an ad cut short: one on screen keeps its show events and closes as usual.
    void CancelEventsOnDestroy() override;
    // Ends a show before its time: what is still queued for it is dropped and it reports closed at the
    // next pump. Nothing happens when it is not on screen.
    void CloseEarly();

  private:
    std::string ShowRefusal() const;
    void ScheduleShow();

    bool showing_ = false;
};

}  // namespace platform::ads
