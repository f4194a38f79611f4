#include "platform/services/PlatformServices.h"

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

void ConnectPlatformServices(engine::Runtime& runtime) {
    // The runtime releases its services before its clock, so they may share it without owning it.
    std::shared_ptr<const engine::Clock> clock(std::shared_ptr<void>(), runtime.options().clock);
    auto& ads = runtime.services().Make<ads::AdService>(ads::AdSettings{}, clock);
    auto& analytics = runtime.services().Make<analytics::Analytics>(clock);
    std::shared_ptr<const engine::Clock> calendar = clock;
    if (!runtime.IsHeadless())
        calendar = std::make_shared<daily_rewards::WallClock>();
    runtime.services().Make<daily_rewards::CalendarClock>(calendar, daily_rewards::CalendarClock::SystemNow(),
                                                          std::make_shared<FramesClock>(runtime.time()));
    // Events go to the data folder when the run has one, else they stay in memory.
    const std::filesystem::path& data = runtime.options().dataDirectory;
    analytics.Initialize(data.empty() ? std::nullopt : std::optional(data / analytics::EventsFileName));
    runtime.AddBetweenFramesHook([&ads] {
        ads.Pump();
        ads::RewardedVideoPanel::FollowScreen(ads);
    });
}

}  // namespace platform
