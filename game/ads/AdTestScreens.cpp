/*
 * Connects the buttons of two hand-test screens to the ad controller and to scene loading.
 * Handlers that need ads look the controller up through Ads() at each press and do nothing when
 * there is none. On the splash screen a pending press reads the typed index, locks the consent
 * controls and then asks for a banner.
 */
#include "game/ads/AdTestScreens.h"

#include <charconv>
#include <string>

#include "engine/log/Log.h"
#include "engine/scenes/SceneLoading.h"
#include "game/ads/AdsManager.h"
#include "game/core/SceneTable.h"

namespace {

AdsManager* Ads() {
    return AdsManager::Instance.Value().Get();
}

// Leaves `value` alone unless the whole text is a number.
bool ParseDecimal(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    int parsed = 0;
    // std::from_chars accepts no leading space or plus sign and reports overflow as an error: "7"
    // and "-3" pass, "+7" and "99999999999" fail.
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    // "12a" parses as 12 but stops at the "a", before the end, so it is refused too.
    if (error != std::errc{} || stop != end)
        return false;
    value = parsed;
    return true;
}

}  // namespace

void Splash::Start() {
    sceneIndex = 0;
}

void Splash::InitializeButtonPressed() {
    if (initButton)
        initButton->interactable = false;
    if (UserConsentToggle)
        UserConsentToggle->interactable = false;
}

void Splash::PendingButtonPressed() {
    const std::string typed = sceneIndextxtField ? sceneIndextxtField->text() : std::string();
    // An empty or absent field skips the parse, so sceneIndex keeps its value and nothing is
    // logged.
    if (!typed.empty() && !ParseDecimal(typed, sceneIndex))
        engine::Log::Info("Unable to parse sceneIndex");
    InitializeButtonPressed();
    if (AdsManager* ads = Ads())
        ads->ShowBanner();
}

void Splash::LevelLoad() {
    engine::SceneLoading::LoadScene("ConsoliAdsSample");
}

void Splash::onConsoliAdsInitialization() {
    engine::Log::Info("Splash: onConsoliAdsInitialization called ");
    LevelLoad();
}

void DemoCalls::ShowBanner() {
    if (AdsManager* ads = Ads())
        ads->ShowBanner();
}

void DemoCalls::HideBanner() {
    if (AdsManager* ads = Ads(); ads != nullptr && ads->bannerView)
        ads->bannerView->Destroy();
}

void DemoCalls::ShowInterstitial() {
    if (AdsManager* ads = Ads())
        ads->ShowInterstitial();
}

void DemoCalls::LoadNextScene() {
    engine::SceneLoading::LoadScene(core::MainMenuSceneIndex);
}

void DemoCalls::LoadPrevScene() {
    engine::SceneLoading::LoadScene(core::ConsentSceneIndex);
}
