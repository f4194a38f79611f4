#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ads_sdk/AdRecord.h"
#include "platform/ads_sdk/AdRequest.h"
#include "platform/ads_sdk/AdSettings.h"
#include "platform/ads_sdk/EventQueue.h"
#include "platform/ads_sdk/Signal.h"

namespace platform::ads {

class AdRuntime;

// Only AdService makes ads, so every ad is owned by a shared_ptr that its queued events can watch.
class AdKey {
    AdKey() = default;
    friend class AdService;
};

// What every ad shares: an ad unit, a load answered after the load latency, the events of loading and
// showing, and destruction, which cancels whatever is still queued. Handlers run from AdService::Pump
// on the main thread. An ad must not outlive the AdService that made it.
class Ad : public std::enable_shared_from_this<Ad> {
  public:
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;
    virtual ~Ad() = default;

    std::uint64_t Id() const { return id_; }
    AdKind Kind() const { return kind_; }
    const std::string& AdUnitId() const { return adUnitId_; }
    // From the delivery of the loaded event until the ad is shown (banners stay loaded), loaded again
    // or destroyed.
    bool IsLoaded() const { return loaded_; }
    bool IsDestroyed() const { return destroyed_; }
    virtual bool IsOnScreen() const = 0;

    Signal<> OnLoaded;
    Signal<const std::string&> OnFailedToLoad;  // the network's message
    Signal<> OnOpened;
    Signal<> OnClosed;
    Signal<> OnLeftApplication;

  protected:
    Ad(AdRuntime& runtime, AdKind kind, std::string adUnitId);

    // A new load replaces the answer of one still pending; a show in progress goes on. Without the
    // network the load fails, as a phone's SDK reports a network error.
    void StartLoad(const AdRequest& request);
    // Cancels what is queued (an ad on screen still finishes showing); later calls are logged and
    // ignored. Destroying again is harmless.
    void Destroy();

    virtual void WhenLoaded() {}
    // What a destroy cancels: by default every queued event of the ad.
    virtual void CancelEventsOnDestroy();

    // True (after logging and recording the call) when the ad was destroyed and the call does nothing.
    bool IgnoredAfterDestroy(AdAction call);
    // A load's delivery runs only while the ad is still owned somewhere; a show's keeps the ad alive
    // until it has run, so an ad the game lets go of mid-show still closes. Cancelled events never run.
    void Schedule(double delaySeconds, EventPhase phase, std::function<void()> deliver);
    void RecordCall(AdAction call, std::string detail = {});
    void RecordEvent(AdAction event, std::string detail = {});
    void Deliver(AdAction event, Signal<>& signal);
    // Headless there is no screen, so the log is where a shown ad appears.
    void LogShown() const;
    // "interstitial for ad unit X", for log lines.
    std::string Describe() const;

    void SetAdUnitId(std::string_view adUnitId) { adUnitId_ = adUnitId; }
    void ClearLoaded() { loaded_ = false; }
    AdRuntime& Runtime() { return runtime_; }
    const AdRuntime& Runtime() const { return runtime_; }
    const AdSettings& Settings() const;

  private:
    // Why a load made now will fail; empty when it fills.
    std::string LoadFailure();
    void DeliverLoadResult(bool filled, const std::string& message);

    AdRuntime& runtime_;
    const std::uint64_t id_;
    const AdKind kind_;
    std::string adUnitId_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

}  // namespace platform::ads
