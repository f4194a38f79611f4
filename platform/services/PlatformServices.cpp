#include "platform/services/PlatformServices.h"

#include "engine/runtime/Runtime.h"
#include "platform/ads_sdk/AdService.h"
#include "platform/analytics_sdk/Analytics.h"

namespace platform {

void ConnectPlatformServices(engine::Runtime& runtime) {
    // The runtime owns its clock and outlives every frame the SDKs see; share it without owning it.
    std::shared_ptr<const engine::Clock> clock(std::shared_ptr<void>(), runtime.options().clock);
    ads::AdService::Instance().Reset(ads::AdSettings{}, clock);
    analytics::Analytics::Instance().Reset();
    analytics::Analytics::Instance().SetClock(clock);
    // Events go to the data folder when the run has one, else they stay in memory.
    const std::filesystem::path& data = runtime.options().dataDirectory;
    analytics::Analytics::Instance().Initialize(
        data.empty() ? std::nullopt : std::optional(data / analytics::EventsFileName));
    runtime.AddBetweenFramesHook([] { ads::AdService::Instance().Pump(); });
}

}  // namespace platform
