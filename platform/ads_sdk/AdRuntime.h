#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/Clock.h"
#include "platform/ads_sdk/AdRecord.h"
#include "platform/ads_sdk/AdRecorder.h"
#include "platform/ads_sdk/AdSettings.h"
#include "platform/ads_sdk/EventQueue.h"
#include "platform/ads_sdk/FillRoll.h"

namespace platform::ads {

class Ad;

// The machinery the SDK's ads share: real time, settings, fill, the event queue, the record and the
// list of live ads. AdService owns it and the ads keep a reference, so a service must outlive its ads.
class AdRuntime {
  public:
    AdRuntime(AdSettings settings, std::shared_ptr<const engine::Clock> clock);

    double Now() const { return clock_->Now(); }
    // The real time of the last pump (the end of the last frame); the construction's before the first.
    double LastPump() const { return lastPump_; }
    void NotePump() { lastPump_ = Now(); }
    const AdSettings& Settings() const { return settings_; }
    // Also restarts the fill draws from the settings' seed.
    void Configure(AdSettings settings);

    bool Fills(AdKind kind) { return fill_.Fills(settings_.FillFor(kind)); }
    void Schedule(double delaySeconds, std::uint64_t adId, EventPhase phase, EventQueue::Delivery deliver);
    EventQueue& Queue() { return queue_; }
    const EventQueue& Queue() const { return queue_; }
    void Record(AdAction action, AdKind kind, std::uint64_t adId, std::string_view adUnitId,
                std::string detail);
    AdRecorder& Recorder() { return recorder_; }
    const AdRecorder& Recorder() const { return recorder_; }

    std::uint64_t NextAdId() { return nextAdId_++; }
    void Track(const std::shared_ptr<const Ad>& ad);
    std::vector<std::shared_ptr<const Ad>> AdsOnScreen() const;
    bool FullScreenAdOnScreen() const;
    // As a phone pauses an app that a full-screen ad covers: the hook hears true when the first one
    // shows and false once none is on screen. Called after every show and every pump.
    void SetApplicationPauseHook(std::function<void(bool)> hook) { pauseHook_ = std::move(hook); }
    void FollowFullScreenAds();

  private:
    AdSettings settings_;
    std::shared_ptr<const engine::Clock> clock_;
    FillRoll fill_;
    EventQueue queue_;
    AdRecorder recorder_;
    std::vector<std::weak_ptr<const Ad>> ads_;
    std::uint64_t nextAdId_ = 1;
    std::function<void(bool)> pauseHook_;
    bool pausedTheApp_ = false;
    double lastPump_ = 0;
};

}  // namespace platform::ads
