#pragma once

#include <memory>
#include <string>

#include "engine/objects/Behaviour.h"
#include "engine/objects/ClassWide.h"
#include "engine/objects/Object.h"
#include "engine/sequences/Sequence.h"
#include "platform/ads_sdk/AdService.h"

// The one way the game shows banners and interstitials. The first controller lives for the whole run;
// a copy in a later scene removes itself. Three interstitial slots are kept loading so a show rarely
// finds nothing ready; devices with 1024 MB or less get no interstitials at all.
class AdsManager : public engine::Behaviour {
  public:
    static inline engine::ClassWide<engine::Ref<AdsManager>> Instance{};

    std::shared_ptr<platform::ads::Interstitial> interstitial;
    std::shared_ptr<platform::ads::Interstitial> interstitial2;
    std::shared_ptr<platform::ads::Interstitial> interstitial3;

    std::string InterstitialId{"skyramp-interstitial"};
    std::string InterstitialId2{"skyramp-interstitial"};
    std::string InterstitialId3{"skyramp-interstitial"};
    std::string bannerId{"skyramp-banner"};
    // Read by the rewarded-video controller when it loads.
    std::string RewardedVideoId{platform::ads::TestRewardedVideoUnit};
    // Banners and interstitials ask for the network's test units instead of the ids above.
    bool TestMode = false;

    bool canCAllAds = false;
    bool InterstitialAvailable1 = false;
    bool InterstitialAvailable2 = false;
    bool InterstitialAvailable3 = false;

    // Kept after the banner is destroyed.
    std::shared_ptr<platform::ads::Banner> bannerView;

    void Awake() override;
    void Start() override;

    // Shows the first loaded slot; with none loaded, asks all three again and shows nothing now.
    void ShowInterstitial();
    // Shows the slot's ad if it has loaded, then asks for a fresh one 3 s of real time later.
    void ShowInterstitialAd1();
    void ShowInterstitialAd2();
    void ShowInterstitialAd3();
    void TestInterstitial();

    void RequestInterstitial();
    void RequestInterstitial2();
    void RequestInterstitial3();
    void RequestForInterstitial1();
    void RequestForInterstitial2();
    void RequestForInterstitial3();
    void RequestForAllInterstitials();
    void RequestInterstitalDelayed1();
    void RequestInterstitalDelayed2();
    void RequestInterstitalDelayed3();

    void DestroyInterstitialAd();
    void DestroyInterstitialAd2();
    void DestroyInterstitialAd3();

    // Replaces the banner at the top of the screen with a new one and loads it.
    void ShowBanner();
    void DestroyBannerAd();

    // Non-personalised unless the player has agreed on the consent screen.
    static platform::ads::AdRequest AdRequestBuild();
    static void MoreApps(const std::string& url);

    static float GetRamSizeSystem();
    static bool IsValidSDK();
    static bool IsAndroid11();
    static int GetapiLevel();
    static bool IsInternetAvailable();

    // Waits 1 s of game time, then starts the SDK and the staggered requests on a capable device.
    engine::Sequence lateActive();
    // Slots 1, 2 and 3 one second apart, after 1.5 s of game time.
    engine::Sequence RequestStepvise();
    engine::Sequence DelayedRequest1();
    engine::Sequence DelayedRequest2();
    engine::Sequence DelayedRequest3();

    void InitializeAds();

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();
    void HandleOnAdLoaded2();
    void HandleOnAdFailedToLoad2(const std::string& message);
    void HandleOnAdOpened2();
    void HandleOnAdClosed2();
    void HandleOnAdLeavingApplication2();
    void HandleOnAdLoaded3();
    void HandleOnAdFailedToLoad3(const std::string& message);
    void HandleOnAdOpened3();
    void HandleOnAdClosed3();
    void HandleOnAdLeavingApplication3();

  private:
    // The members of one slot; the three slots are one mechanism.
    struct Slot {
        std::shared_ptr<platform::ads::Interstitial> AdsManager::*ad;
        std::string AdsManager::*adUnit;
        bool AdsManager::*available;
        void (AdsManager::*onLoaded)();
        void (AdsManager::*onFailedToLoad)(const std::string&);
        void (AdsManager::*onOpened)();
        void (AdsManager::*onClosed)();
        void (AdsManager::*onLeavingApplication)();
        engine::Sequence (AdsManager::*delayedRequest)();
    };
    static const Slot kSlot1;
    static const Slot kSlot2;
    static const Slot kSlot3;

    void Request(const Slot& slot);
    void ShowSlot(const Slot& slot);
    engine::Sequence DelayedRequest(const Slot& slot);
    void DestroySlotAd(const Slot& slot);
};
