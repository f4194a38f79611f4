#include "platform/services/PlatformServices.h"

#include <optional>
#include <utility>

#include "engine/device/Device.h"
#include "engine/runtime/Runtime.h"
#include "platform/ads_sdk/AdService.h"
#include "platform/ads_sdk/RewardedVideoPanel.h"
#include "platform/analytics_sdk/Analytics.h"
#include "platform/daily_rewards/CalendarClock.h"

namespace platform {

namespace {

// The runtime's unscaled time: the lengths of the frames run added up, which a replay restores and
// repeats bit for bit.
class FramesClock : public engine::Clock {
  public:
    explicit FramesClock(const engine::TimeState& time) : time_(time) {}
    double Now() const override { return time_.unscaledTime; }

  private:
    const engine::TimeState& time_;
};

}  // namespace

void ConnectPlatformServices(engine::Runtime& runtime, const ads::AdSettings& adSettings) {
    // The runtime releases its services before its clock, so they may share it without owning it.
    std::shared_ptr<const engine::Clock> clock(std::shared_ptr<void>(), runtime.options().clock);
    auto& ads = runtime.services().Make<ads::AdService>(ads::AdSettings{}, clock);
    ConfigureAds(adSettings);
    auto& analytics = runtime.services().Make<analytics::Analytics>(clock);
    std::shared_ptr<const engine::Clock> calendar = clock;
    if (!runtime.IsHeadless())
        calendar = std::make_shared<daily_rewards::WallClock>();
    runtime.services().Make<daily_rewards::CalendarClock>(calendar, daily_rewards::CalendarClock::SystemNow(),
                                                          std::make_shared<FramesClock>(runtime.time()));
    // Events go to the data folder when the run has one, else they stay in memory; the game starts
    // delivery itself, as it would start a phone's SDK.
    const std::filesystem::path& data = runtime.options().dataDirectory;
    analytics.SetEventsFile(data.empty() ? std::nullopt : std::optional(data / analytics::EventsFileName));
    ads.SetApplicationPauseHook([](bool paused) { engine::Device::SetApplicationPaused(paused); });
    runtime.AddBetweenFramesHook([&ads] {
        ads.Pump();
        ads::RewardedVideoPanel::FollowScreen(ads);
    });
}

void ConfigureAds(const ads::AdSettings& settings) {
    ads::AdService& service = ads::AdService::Instance();
    // Only a change of the network moves the device's answer, so an override set by a test stands.
    if (settings.networkReachable != service.Settings().networkReachable) {
        engine::Device::Overrides device = engine::Device::CurrentOverrides();
        device.reachability = settings.networkReachable
                                  ? std::nullopt
                                  : std::optional(engine::NetworkReachability::NotReachable);
        engine::Device::SetOverrides(std::move(device));
    }
    service.Configure(settings);
}

}  // namespace platform
