#include "game/ads/AdsManager.h"

#include "engine/objects/GameObject.h"

using platform::ads::AdRequest;
using platform::ads::AdService;

void AdsManager::Awake() {
    if (Instance.Value()) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instance = engine::Ref<AdsManager>(this);
    gameObject()->KeepAcrossSceneLoads();
}

void AdsManager::ShowBanner() {
    DestroyBannerAd();
    bannerView = AdService::Instance().CreateBanner(bannerId, platform::ads::StandardBannerSize,
                                                    platform::ads::BannerPosition::Top);
    bannerView->Load(AdRequest{});
}

void AdsManager::DestroyBannerAd() {
    if (bannerView)
        bannerView->Destroy();
}

void AdsManager::ShowInterstitial() {
    ShowOrRequest(interstitial, InterstitialId);
}

void AdsManager::ShowInterstitialAd3() {
    ShowOrRequest(interstitial3, InterstitialId3);
}

void AdsManager::ShowOrRequest(std::shared_ptr<platform::ads::Interstitial>& slot,
                               const std::string& adUnit) {
    if (slot && slot->IsLoaded()) {
        slot->Show();
        return;
    }
    // Destroying an ad that is on screen would cut it short; the next call fetches a new one.
    if (slot && slot->IsOnScreen())
        return;
    if (slot)
        slot->Destroy();
    slot = AdService::Instance().CreateInterstitial(adUnit);
    slot->Load(AdRequest{});
}
