#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "game/ads/AdsManager.h"
#include "platform/ads_sdk/AdService.h"
#include "support/GameFixture.h"

using engine::GameObject;
using platform::ads::AdAction;
using platform::ads::AdKind;
using platform::ads::AdService;

namespace {

class AdsManagerTest : public GameTest {
  protected:
    AdsManager* BuildController(const std::string& name) {
        AdsManager* ads = nullptr;
        Build([&] { ads = GameObject::Create(name)->AddComponent<AdsManager>(); });
        Step();
        return ads;
    }
    static size_t Count(AdAction action, AdKind kind) {
        size_t count = 0;
        for (const auto& record : AdService::Instance().Records())
            count += record.action == action && record.kind == kind;
        return count;
    }
};

TEST_F(AdsManagerTest, TheFirstControllerLivesThroughLaterScenes) {
    AdsManager* first = BuildController("Ads");
    BuildController("LaterAds");
    EXPECT_EQ(AdsManager::Instance.Value().Get(), first);
    EXPECT_NE(engine::HeadlessRuntime::FindPath("Ads"), nullptr);
    EXPECT_EQ(engine::HeadlessRuntime::FindPath("LaterAds"), nullptr);
}

TEST_F(AdsManagerTest, EachBannerReplacesTheLastAndDestroyingTwiceIsHarmless) {
    AdsManager* ads = BuildController("Ads");
    ads->ShowBanner();
    auto firstBanner = ads->bannerView;
    ads->ShowBanner();
    EXPECT_TRUE(firstBanner->IsDestroyed());
    EXPECT_FALSE(ads->bannerView->IsDestroyed());
    ads->DestroyBannerAd();
    ads->DestroyBannerAd();
    EXPECT_TRUE(ads->bannerView->IsDestroyed());
    EXPECT_EQ(Count(AdAction::Create, AdKind::Banner), 2u);
}

// Without a loaded ad a show asks for one; once it has loaded, the next show shows it.
TEST_F(AdsManagerTest, AnInterstitialIsShownOnceItHasLoaded) {
    AdsManager* ads = BuildController("Ads");
    for (auto show : {&AdsManager::ShowInterstitial, &AdsManager::ShowInterstitialAd3}) {
        const size_t shows = Count(AdAction::Show, AdKind::Interstitial);
        const size_t created = Count(AdAction::Create, AdKind::Interstitial);
        (ads->*show)();
        EXPECT_EQ(Count(AdAction::Show, AdKind::Interstitial), shows);
        RunSeconds(1.5);
        (ads->*show)();
        EXPECT_EQ(Count(AdAction::Show, AdKind::Interstitial), shows + 1);
        EXPECT_EQ(Count(AdAction::Create, AdKind::Interstitial), created + 1);
        RunSeconds(6);  // the ad closes
    }
}

}  // namespace
