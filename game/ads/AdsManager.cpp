/*
 * Keeps three interstitial slots and one banner supplied from the ad SDK and decides which one
 * appears. Each slot is a table of member pointers, so a single Request, ShowSlot and
 * DelayedRequest serve all three, and the numbered public methods only choose the table. Awake
 * claims Instance, Start settles canCAllAds, and lateActive then initialises the SDK and starts
 * the staggered requests. The SDK reports back through the handlers attached in Request; they set
 * the availability flags that ShowInterstitial reads to pick a slot.
 */
#include "game/ads/AdsManager.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "game/ads/ConsentScript.h"
#include "game/ads/OperatingSystemText.h"

using engine::Sequence;
using platform::ads::AdRequest;
using platform::ads::AdService;

namespace {

// Devices at or below this much memory get no interstitials: they cannot afford a full-screen ad.
constexpr float kLowMemoryMegabytes = 1024;
// Time between a show and the request that refills the same slot.
constexpr double kRealSecondsBeforeReRequest = 3.0;

}  // namespace

// Holds pointers to members, not to an object, so one constant table works for whichever
// controller uses it. The initialiser is positional and must follow the field order of Slot:
// onLoaded, onOpened, onClosed and onLeavingApplication share one type, so swapping two of them
// would still compile.
const AdsManager::Slot AdsManager::kSlot1{
    &AdsManager::interstitial,           &AdsManager::InterstitialId,
    &AdsManager::InterstitialAvailable1, &AdsManager::HandleOnAdLoaded,
    &AdsManager::HandleOnAdFailedToLoad, &AdsManager::HandleOnAdOpened,
    &AdsManager::HandleOnAdClosed,       &AdsManager::HandleOnAdLeavingApplication,
    &AdsManager::DelayedRequest1};
const AdsManager::Slot AdsManager::kSlot2{
    &AdsManager::interstitial2,           &AdsManager::InterstitialId2,
    &AdsManager::InterstitialAvailable2,  &AdsManager::HandleOnAdLoaded2,
    &AdsManager::HandleOnAdFailedToLoad2, &AdsManager::HandleOnAdOpened2,
    &AdsManager::HandleOnAdClosed2,       &AdsManager::HandleOnAdLeavingApplication2,
    &AdsManager::DelayedRequest2};
const AdsManager::Slot AdsManager::kSlot3{
    &AdsManager::interstitial3,           &AdsManager::InterstitialId3,
    &AdsManager::InterstitialAvailable3,  &AdsManager::HandleOnAdLoaded3,
    &AdsManager::HandleOnAdFailedToLoad3, &AdsManager::HandleOnAdOpened3,
    &AdsManager::HandleOnAdClosed3,       &AdsManager::HandleOnAdLeavingApplication3,
    &AdsManager::DelayedRequest3};

void AdsManager::Awake() {
    if (Instance.Value()) {
        engine::GameObject::Destroy(gameObject());
        // Leaves before Instance is assigned and before the object is marked to survive scene
        // loads, so the controller already running keeps both roles.
        return;
    }
    Instance = engine::Ref<AdsManager>(this);
    gameObject()->KeepAcrossSceneLoads();
}

void AdsManager::Start() {
    // Must be settled before lateActive reads it a second later. The comparison is strict: a
    // device reporting exactly 1024 gets false, one reporting 1025 gets true.
    canCAllAds = GetRamSizeSystem() > kLowMemoryMegabytes;
    StartCoroutine(lateActive());
}

Sequence AdsManager::lateActive() {
    co_await engine::WaitSeconds(1.0);
    if (canCAllAds) {
        InitializeAds();
        // Runs beside this sequence instead of being awaited. Counted from Start in game time, the
        // slots are requested at about 2.5 s, 3.5 s and 4.5 s: the 1 s wait above plus the 1.5 s,
        // 1 s and 1 s waits in RequestStepvise.
        StartCoroutine(RequestStepvise());
    }
    co_await engine::WaitSeconds(0.5);
}

void AdsManager::InitializeAds() {
    // The completion callback is empty: the first request follows after a fixed wait, not on a
    // signal from here.
    AdService::Instance().Initialize([] {});
}

// Each step goes through Request, which replaces whatever ad the slot holds, so running this again
// starts all three slots afresh.
Sequence AdsManager::RequestStepvise() {
    co_await engine::WaitSeconds(1.5);
    RequestInterstitial();
    co_await engine::WaitSeconds(1.0);
    RequestInterstitial2();
    co_await engine::WaitSeconds(1.0);
    RequestInterstitial3();
    co_await engine::WaitSeconds(0.1);
}

void AdsManager::ShowInterstitial() {
    if (!canCAllAds)
        return;
    // The lowest-numbered available slot wins. The flags only choose the slot; ShowSlot asks the
    // ad itself whether it is loaded before showing it.
    if (InterstitialAvailable1)
        ShowInterstitialAd1();
    else if (InterstitialAvailable2)
        ShowInterstitialAd2();
    else if (InterstitialAvailable3)
        ShowInterstitialAd3();
    else
        RequestForAllInterstitials();
}

void AdsManager::ShowInterstitialAd1() {
    ShowSlot(kSlot1);
}

void AdsManager::ShowInterstitialAd2() {
    ShowSlot(kSlot2);
}

void AdsManager::ShowInterstitialAd3() {
    ShowSlot(kSlot3);
}

void AdsManager::TestInterstitial() {
    // Goes to slot 1 whatever the availability flags say. Whether a test ad appears depends on
    // TestMode at the time the ad was requested, not on this call.
    ShowInterstitialAd1();
}

void AdsManager::ShowSlot(const Slot& slot) {
    // Tested here as well as in ShowInterstitial because the numbered show methods are public and
    // lead straight here.
    if (!canCAllAds)
        return;
    const auto& ad = this->*slot.ad;
    // The pointer is null until the slot's first Request, and an ad still loading is not shown.
    if (ad && ad->IsLoaded())
        ad->Show();
    // Also for a slot never requested, so it starts loading.
    StartCoroutine((this->*slot.delayedRequest)());
}

void AdsManager::RequestInterstitial() {
    Request(kSlot1);
}

void AdsManager::RequestInterstitial2() {
    Request(kSlot2);
}

void AdsManager::RequestInterstitial3() {
    Request(kSlot3);
}

void AdsManager::RequestForInterstitial1() {
    RequestInterstitial();
}

void AdsManager::RequestForInterstitial2() {
    RequestInterstitial2();
}

void AdsManager::RequestForInterstitial3() {
    RequestInterstitial3();
}

void AdsManager::RequestForAllInterstitials() {
    StartCoroutine(RequestStepvise());
}

// Gives the slot a new ad: drops the old one, creates the replacement, clears the flag, attaches
// the handlers and starts loading, in that order.
void AdsManager::Request(const Slot& slot) {
    // A reference to the member itself, so the assignment below updates the slot.
    auto& ad = this->*slot.ad;
    // Must come before the assignment, which gives up the slot's pointer to the old ad.
    if (ad)
        ad->Destroy();
    // TestMode is read at each request, so changing it affects the next ad and not one already
    // created.
    ad = AdService::Instance().CreateInterstitial(TestMode ? std::string(platform::ads::TestInterstitialUnit)
                                                           : this->*slot.adUnit);
    // The new ad has loaded nothing yet; the flag stays false until the slot's onLoaded handler
    // runs.
    this->*slot.available = false;
    // The handlers hold the controller weakly: an ad may outlive it while it finishes showing.
    const engine::Ref<AdsManager> self(this);
    // Turns a handler's member pointer into a callable the SDK can keep. The generic arguments let
    // the same wrapper carry both the handlers without parameters and the failure handler with its
    // message; once the controller is gone the call does nothing.
    auto call = [self](auto handler) {
        return [self, handler](auto&&... args) {
            if (AdsManager* manager = self.Get())
                (manager->*handler)(args...);
        };
    };
    ad->OnLoaded.Add(call(slot.onLoaded));
    ad->OnFailedToLoad.Add(call(slot.onFailedToLoad));
    ad->OnOpened.Add(call(slot.onOpened));
    ad->OnClosed.Add(call(slot.onClosed));
    ad->OnLeftApplication.Add(call(slot.onLeavingApplication));
    // Comes last, so every handler is attached before a result can arrive.
    ad->Load(AdRequestBuild());
}

void AdsManager::RequestInterstitalDelayed1() {
    StartCoroutine(DelayedRequest1());
}

void AdsManager::RequestInterstitalDelayed2() {
    StartCoroutine(DelayedRequest2());
}

void AdsManager::RequestInterstitalDelayed3() {
    StartCoroutine(DelayedRequest3());
}

// The numbered variants take no argument because Slot::delayedRequest points to a method without
// parameters; the table they stand for is fixed here.
Sequence AdsManager::DelayedRequest1() {
    return DelayedRequest(kSlot1);
}

Sequence AdsManager::DelayedRequest2() {
    return DelayedRequest(kSlot2);
}

Sequence AdsManager::DelayedRequest3() {
    return DelayedRequest(kSlot3);
}

// Real time, so the slot refills while a pause or a dialog holds the game's time still.
Sequence AdsManager::DelayedRequest(const Slot& slot) {
    // The sequence holds `slot` by reference across this wait. That works because the kSlot tables
    // are static; a temporary Slot would be gone when the sequence resumes.
    co_await engine::WaitRealSeconds(kRealSecondsBeforeReRequest);
    Request(slot);
    co_await engine::WaitRealSeconds(0.1);
}

void AdsManager::DestroyInterstitialAd() {
    DestroySlotAd(kSlot1);
}

void AdsManager::DestroyInterstitialAd2() {
    if (canCAllAds)
        DestroySlotAd(kSlot2);
}

void AdsManager::DestroyInterstitialAd3() {
    DestroySlotAd(kSlot3);
}

void AdsManager::DestroySlotAd(const Slot& slot) {
    // A slot that was never requested holds null and is left alone.
    if (const auto& ad = this->*slot.ad)
        ad->Destroy();
}

void AdsManager::ShowBanner() {
    DestroyBannerAd();
    bannerView = AdService::Instance().CreateBanner(
        TestMode ? std::string(platform::ads::TestBannerUnit) : bannerId, platform::ads::StandardBannerSize,
        platform::ads::BannerPosition::Top);
    // The banner's results leave slot 1's flag alone: a loaded banner says nothing about slot 1's ad.
    const engine::Ref<AdsManager> self(this);
    // The banner borrows slot 1's opened, closed and left-application handlers, which only log.
    // Any slot state added to those handlers would be changed by the banner too.
    bannerView->OnOpened.Add([self] {
        if (self)
            self->HandleOnAdOpened();
    });
    bannerView->OnClosed.Add([self] {
        if (self)
            self->HandleOnAdClosed();
    });
    bannerView->OnLeftApplication.Add([self] {
        if (self)
            self->HandleOnAdLeavingApplication();
    });
    bannerView->Load(AdRequestBuild());
}

void AdsManager::DestroyBannerAd() {
    if (bannerView)
        bannerView->Destroy();
}

// Asked at every request, so the answer holds from the next request on, as a phone's SDK takes it.
AdRequest AdsManager::AdRequestBuild() {
    return AdRequest{.nonPersonalized = !PlayerAgreedToPersonalisedAds()};
}

void AdsManager::MoreApps(const std::string& url) {
    engine::Device::OpenURL(url);
}

float AdsManager::GetRamSizeSystem() {
    return static_cast<float>(engine::Device::SystemMemoryMegabytes());
}

bool AdsManager::IsValidSDK() {
    const std::string description = engine::Device::OperatingSystem();
    // The prefix is 16 characters, exactly the length of "Android OS 8.1.0", so equality matches
    // that release whatever follows it in the description. The answer is false only when the
    // memory is also below 1024: such a device with 1023 is refused, one with 1024 is accepted.
    return !(device_text::OperatingSystemPrefix(description) == "Android OS 8.1.0" &&
             GetRamSizeSystem() < kLowMemoryMegabytes);
}

bool AdsManager::IsAndroid11() {
    const std::string description = engine::Device::OperatingSystem();
    // Searches only the first 16 characters, so the same words further along the description do
    // not count.
    return device_text::OperatingSystemPrefix(description).find("Android OS 11") != std::string_view::npos;
}

int AdsManager::GetapiLevel() {
    // For "Android OS 8.1.0 / API-27 (OPM1...)" the three characters after the dash are "27 ",
    // which gives 27. A description without a readable number gives 0.
    return device_text::ApiLevelFrom(engine::Device::OperatingSystem(), 0);
}

bool AdsManager::IsInternetAvailable() {
    return engine::Device::InternetReachability() != engine::NetworkReachability::NotReachable;
}

void AdsManager::HandleOnAdLoaded() {
    InterstitialAvailable1 = true;
}

// Asks for nothing itself: the slot stays without an ad until a later request, such as the one
// ShowInterstitial makes when no flag is set.
void AdsManager::HandleOnAdFailedToLoad(const std::string&) {
    InterstitialAvailable1 = false;
}

void AdsManager::HandleOnAdOpened() {
    engine::Log::Info("HandleAdOpened event received");
}

// Closing does not refill the slot; the timer started in ShowSlot does.
void AdsManager::HandleOnAdClosed() {
    engine::Log::Info("HandleAdClosed event received");
}

void AdsManager::HandleOnAdLeavingApplication() {
    engine::Log::Info("HandleAdLeavingApplication event received");
}

void AdsManager::HandleOnAdLoaded2() {
    InterstitialAvailable2 = true;
}

void AdsManager::HandleOnAdFailedToLoad2(const std::string&) {
    InterstitialAvailable2 = false;
}

void AdsManager::HandleOnAdOpened2() {
    engine::Log::Info("HandleAdOpened 2 event received");
}

void AdsManager::HandleOnAdClosed2() {
    engine::Log::Info("HandleAdClosed 2 event received");
}

void AdsManager::HandleOnAdLeavingApplication2() {
    engine::Log::Info("HandleAdLeavingApplication event received");
}

// Slot 3 is requested last and picked last, so ShowInterstitial looks at this flag only while the
// other two are false.
void AdsManager::HandleOnAdLoaded3() {
    InterstitialAvailable3 = true;
}

// With the other two flags also false, the next ShowInterstitial takes its re-request branch and
// shows nothing.
void AdsManager::HandleOnAdFailedToLoad3(const std::string&) {
    InterstitialAvailable3 = false;
}

void AdsManager::HandleOnAdOpened3() {
    engine::Log::Info("HandleAdOpened 3 event received");
}

void AdsManager::HandleOnAdClosed3() {
    engine::Log::Info("HandleAdClosed 3 event received");
}

void AdsManager::HandleOnAdLeavingApplication3() {
    engine::Log::Info("HandleAdLeavingApplication event received");
}
