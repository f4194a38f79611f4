#include "platform/services/PlatformServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/binding/Binding.h"
#include "engine/objects/Behaviour.h"
#include "engine/objects/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/runtime/Runtime.h"
#include "platform/ads_sdk/AdService.h"
#include "platform/analytics_sdk/Analytics.h"
#include "platform/daily_rewards/CalendarClock.h"

namespace platform {
namespace {

using ads::AdService;
using analytics::Analytics;

// Holds an ad with a load still queued and destroys it when its object goes, as the game's ad
// controller does: the SDK must still be there then.
class AdHolder : public engine::Behaviour {
  public:
    std::shared_ptr<ads::Interstitial> ad;
    void OnDestroy() override { ad->Destroy(); }
};

std::unique_ptr<engine::HeadlessRuntime> ConnectedRuntime() {
    auto headless = std::make_unique<engine::HeadlessRuntime>();
    ConnectPlatformServices(headless->runtime());
    return headless;
}

TEST(PlatformServicesTest, ASecondRuntimeSeesFreshServices) {
    auto first = ConnectedRuntime();
    AdService::Instance().Initialize(nullptr);
    auto ad = AdService::Instance().CreateInterstitial(ads::TestInterstitialUnit);
    ad->Load(ads::AdRequest{});
    first->Step(3);
    analytics::Analytics::Instance().SendProgressionEvent(analytics::ProgressionStatus::Start, "Main Menu");
    // Copied now, because the service it comes from goes with the first runtime.
    const std::string firstRun = Analytics::Instance().RunId();
    // The test lets go of its ad first, so that its handle does not outlive the service.
    ad.reset();
    first.reset();

    auto second = ConnectedRuntime();
    EXPECT_FALSE(AdService::Instance().IsInitialized());
    EXPECT_TRUE(AdService::Instance().Records().empty());
    EXPECT_EQ(AdService::Instance().PendingEventCount(), 0u);
    EXPECT_TRUE(Analytics::Instance().Events().empty());
    EXPECT_NE(Analytics::Instance().RunId(), firstRun);
    EXPECT_TRUE(Analytics::Instance().IsInitialized());
}

TEST(PlatformServicesTest, ObjectsHoldingAdsGoBeforeTheServicesAndNothingStaysBound) {
    auto headless = ConnectedRuntime();
    headless->BuildScene([] {
        auto* holder = engine::GameObject::Create("Ads")->AddComponent<AdHolder>();
        // Keeps the holder out of scene changes, so that it lasts until the runtime itself ends.
        holder->gameObject()->KeepAcrossSceneLoads();
        holder->ad = AdService::Instance().CreateInterstitial(ads::TestInterstitialUnit);
        holder->ad->Load(ads::AdRequest{});
    });
    headless->Step(1);
    // With no event waiting, the reset that follows would not test an ending with a load still
    // queued.
    ASSERT_GT(AdService::Instance().PendingEventCount(), 0u);

    headless.reset();
    EXPECT_EQ(engine::Binding<AdService>::Find(), nullptr);
    EXPECT_EQ(engine::Binding<Analytics>::Find(), nullptr);
}

// The window runs frames on a clock that moves only as they are simulated, and catches up at most a tenth
// of a second a drawn frame: after a stall or a sleep it is behind real time. Its calendar reads the
// system's time instead; a headless run's keeps to the frames stepped.
TEST(PlatformServicesTest, AWindowsCalendarReadsTheSystemsTimeNotTheFramesRun) {
    using daily_rewards::CalendarClock;
    for (const bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        engine::ManualClock frames;
        engine::RuntimeOptions options;
        options.clock = &frames;
        options.headless = headless;
        engine::Runtime runtime(options);
        ConnectPlatformServices(runtime);
        const daily_rewards::UnixSeconds start = CalendarClock::Find()->Now();
        frames.Advance(10 * 3600);
        const daily_rewards::UnixSeconds expected = headless ? start + 10 * 3600 : CalendarClock::SystemNow();
        EXPECT_NEAR(static_cast<double>(CalendarClock::Find()->Now()), static_cast<double>(expected),
                    headless ? 0 : 2);
    }
}

}  // namespace
}  // namespace platform
