/*
 * Checks that the ad and analytics services live as long as the runtime they are connected to. A
 * second runtime must start with nothing left of the first, and objects that hold ads must be
 * destroyed while the ad service is still there. Both tests end a runtime early by resetting its
 * pointer, then look at what can still be reached.
 */
#include "platform/services/PlatformServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/binding/Binding.h"
#include "engine/objects/Behaviour.h"
#include "engine/objects/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "platform/ads_sdk/AdService.h"
#include "platform/analytics_sdk/Analytics.h"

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

}  // namespace
}  // namespace platform
