#pragma once

#include <memory>
#include <string>

#include "engine/objects/Behaviour.h"
#include "engine/objects/ClassWide.h"
#include "engine/objects/Object.h"
#include "platform/ads_sdk/AdService.h"

// The one way the game shows banners and interstitials. The first controller lives for the whole run;
// a copy in a later scene removes itself.
class AdsManager : public engine::Behaviour {
  public:
    static inline engine::ClassWide<engine::Ref<AdsManager>> Instance{};

    std::string InterstitialId{platform::ads::TestInterstitialUnit};
    std::string InterstitialId3{platform::ads::TestInterstitialUnit};
    std::string bannerId{platform::ads::TestBannerUnit};

    std::shared_ptr<platform::ads::Interstitial> interstitial;
    std::shared_ptr<platform::ads::Interstitial> interstitial3;
    // Kept after the banner is destroyed.
    std::shared_ptr<platform::ads::Banner> bannerView;

    void Awake() override;

    // Replaces the banner at the top of the screen with a new one and loads it.
    void ShowBanner();
    void DestroyBannerAd();
    // Shows the interstitial when it has loaded; otherwise asks for one, to be shown next time.
    void ShowInterstitial();
    void ShowInterstitialAd3();

  private:
    static void ShowOrRequest(std::shared_ptr<platform::ads::Interstitial>& slot, const std::string& adUnit);
};
