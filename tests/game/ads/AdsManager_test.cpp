/*
 * Checks the ad controller: its memory gate, the staggered requests for three interstitial slots,
 * showing and refilling a slot, banners, test units, and what it reads from the device's texts.
 * Each test overrides the device, builds a controller in a scene, runs simulated time and then
 * compares the controller's fields with the ad service's records and the log. Timing carries most
 * of the meaning: start-up requests wait in game time, refills wait three real seconds, and the
 * checks are placed between those moments. Changing a delay in the controller therefore means
 * reworking the waits here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Time.h"
#include "game/ads/AdsManager.h"
#include "platform/ads_sdk/AdService.h"
#include "support/GameFixture.h"

using engine::Device;
using engine::GameObject;
using platform::ads::AdAction;
using platform::ads::AdKind;
using platform::ads::AdService;
using ::testing::ElementsAre;

namespace {

// An argument left out or given as {} stays nullopt, so a test fills in just the readings it is
// about.
Device::Overrides DeviceWith(std::optional<int> memory, std::optional<std::string> os = {},
                             std::optional<engine::NetworkReachability> reachability = {}) {
    return {memory, std::move(os), reachability};
}

class AdsManagerTest : public GameTest {
  protected:
    ~AdsManagerTest() override { Device::SetOverrides({}); }

    // The returned pointer is good only while no earlier controller lives: a later one's object is
    // gone after the Step, so its pointer must not be used.
    AdsManager* BuildController(const std::string& name, int memoryMegabytes = 4096) {
        Device::SetOverrides(DeviceWith(memoryMegabytes));
        AdsManager* ads = nullptr;
        Build([&] { ads = GameObject::Create(name)->AddComponent<AdsManager>(); });
        Step();
        return ads;
    }
    // A controller whose start-up requests have all answered: slots 1 and 3 loaded, slot 2 failed.
    AdsManager* ControllerWithSlotsOneAndThreeLoaded() {
        AdsManager* ads = BuildController("Ads");
        // Set after the first frame and still in time, because slot 2's staggered request goes out
        // only later.
        ads->InterstitialId2 = "";
        // Long enough for the last request, slot 3's, and for its answer.
        RunSeconds(6);
        EXPECT_TRUE(ads->InterstitialAvailable1);
        EXPECT_FALSE(ads->InterstitialAvailable2);
        EXPECT_TRUE(ads->InterstitialAvailable3);
        return ads;
    }
    static size_t Count(AdAction action, AdKind kind) {
        size_t count = 0;
        for (const auto& record : AdService::Instance().Records())
            count += record.action == action && record.kind == kind;
        return count;
    }
    // Keeps the order of the records, so comparing the list also checks the order of the requests.
    static std::vector<std::string> UnitsOf(AdAction action, AdKind kind) {
        std::vector<std::string> units;
        for (const auto& record : AdService::Instance().Records()) {
            if (record.action == action && record.kind == kind)
                units.push_back(record.adUnitId);
        }
        return units;
    }
    size_t LogCount(const std::string& line) { return runtime().log().Count(line); }
};

TEST_F(AdsManagerTest, TheFirstControllerLivesThroughLaterScenes) {
    AdsManager* first = BuildController("Ads");
    BuildController("LaterAds");
    EXPECT_EQ(AdsManager::Instance.Value().Get(), first);
    EXPECT_NE(engine::HeadlessRuntime::FindPath("Ads"), nullptr);
    EXPECT_EQ(engine::HeadlessRuntime::FindPath("LaterAds"), nullptr);
}

// The gate sits strictly above 1024 MB: such a device starts no SDK and asks for no interstitial, even
// when the game asks it to show one.
struct MemoryCase {
    int memory;
    bool canCallAds;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MemoryCase; without it a failure would print the raw bytes.
void PrintTo(const MemoryCase& c, std::ostream* out) {
    *out << c.memory << " MB";
}

// The fixture is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class AdsManagerMemoryTest : public AdsManagerTest, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(AdsManagerMemoryTest, StartUpRequestsTheSlotsOneAfterAnotherOnlyAbove1024Megabytes) {
    const MemoryCase c = GetParam();
    AdsManager* ads = BuildController("Ads", c.memory);
    EXPECT_EQ(ads->canCAllAds, c.canCallAds);

    // By now the SDK has started but slot 1 has not been asked for. The loop then looks once a
    // second, between two requests, and expects 0, 1, 2 and 3 interstitials.
    RunSeconds(1.6);
    EXPECT_EQ(Count(AdAction::Initialize, AdKind::Sdk), c.canCallAds ? 1u : 0u);
    for (size_t slots = 0; slots < 4; ++slots) {
        // Slot n goes out 1.5 s + (n - 1) s after the SDK starts.
        EXPECT_EQ(Count(AdAction::Create, AdKind::Interstitial), c.canCallAds ? slots : 0u);
        RunSeconds(1.0);
    }
    ads->ShowInterstitial();
    ads->ShowInterstitialAd2();
    RunSeconds(5);
    // Two shows in the same frame open a single ad, yet both slots are asked for again: 3 from
    // start-up and 2 refills make 5 created.
    EXPECT_EQ(Count(AdAction::Opened, AdKind::Interstitial), c.canCallAds ? 1u : 0u);
    EXPECT_EQ(Count(AdAction::Create, AdKind::Interstitial), c.canCallAds ? 5u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Devices, AdsManagerMemoryTest,
                         ::testing::Values(MemoryCase{1024, false}, MemoryCase{1025, true}),
                         [](const auto& info) { return std::to_string(info.param.memory) + "MB"; });

// Slot 1 wins. The shown ad no longer reports loaded, so a second show within 3 s shows nothing yet
// asks for slot 1 again; the slot's re-request replaces the ad mid-show, and the ad still closes.
TEST_F(AdsManagerTest, AShowPicksTheFirstLoadedSlotAndRefillsItThreeRealSecondsLater) {
    AdsManager* ads = ControllerWithSlotsOneAndThreeLoaded();
    // The slot is given a new ad later on; this keeps hold of the first one to compare with it and
    // to check its end.
    auto shown = ads->interstitial;
    const size_t created = Count(AdAction::Create, AdKind::Interstitial);

    ads->ShowInterstitial();
    EXPECT_TRUE(shown->IsOnScreen());
    RunSeconds(1);
    ads->ShowInterstitial();
    EXPECT_EQ(Count(AdAction::Show, AdKind::Interstitial), 1u);
    // The flag stays true after a show until the slot is asked for again, so the second call
    // settles on slot 1 and leaves the loaded slot 3 alone.
    EXPECT_TRUE(ads->InterstitialAvailable1);
    EXPECT_EQ(LogCount("HandleAdOpened event received"), 1u);

    // 3.05 s after the first show its refill has just gone out, while the one from the second
    // call, made a second later, has not. At 4.05 s both are out, hence created + 2.
    RunSeconds(2.05);
    EXPECT_NE(ads->interstitial, shown);
    EXPECT_FALSE(ads->InterstitialAvailable1);
    EXPECT_TRUE(shown->IsDestroyed());
    RunSeconds(1);
    EXPECT_EQ(Count(AdAction::Create, AdKind::Interstitial), created + 2);
    EXPECT_EQ(LogCount("HandleAdClosed event received"), 0u);
    RunSeconds(1);
    EXPECT_EQ(LogCount("HandleAdClosed event received"), 1u);
    EXPECT_TRUE(ads->InterstitialAvailable1);
    EXPECT_TRUE(ads->interstitial3->IsLoaded());
}

TEST_F(AdsManagerTest, EachSlotLogsItsOwnOpenedAndClosedLines) {
    AdsManager* ads = ControllerWithSlotsOneAndThreeLoaded();
    ads->ShowInterstitialAd3();
    // Six seconds let slot 3's ad open and close before slot 1's is shown, so the two pairs of
    // lines do not mix.
    RunSeconds(6);
    ads->ShowInterstitialAd1();
    RunSeconds(6);
    EXPECT_EQ(LogCount("HandleAdOpened 3 event received"), 1u);
    EXPECT_EQ(LogCount("HandleAdClosed 3 event received"), 1u);
    EXPECT_EQ(LogCount("HandleAdOpened event received"), 1u);
    EXPECT_EQ(LogCount("HandleAdClosed event received"), 1u);
    EXPECT_TRUE(ErrorLines().empty());
}

// The staggered request waits in game time and stands still in a pause; a slot's re-request runs in
// real time and goes on.
TEST_F(AdsManagerTest, APauseHoldsTheStaggeredRequestButNotTheRefill) {
    AdsManager* ads = BuildController("Ads");
    RunSeconds(0.5);
    ads->ShowInterstitial();  // nothing loaded: all three asked again
    ads->ShowInterstitialAd2();
    engine::Time::SetTimeScale(0);
    // 240 frames of 1/60 s are 4 real seconds with the game clock standing: enough for slot 2's
    // three-second refill, while slot 1 still waits.
    headless().Step(240, 1.0 / 60.0);
    EXPECT_EQ(UnitsOf(AdAction::Create, AdKind::Interstitial),
              std::vector<std::string>{"skyramp-interstitial"});
    EXPECT_NE(ads->interstitial2, nullptr);
    EXPECT_EQ(ads->interstitial, nullptr);

    engine::Time::SetTimeScale(1);
    // Just over slot 1's wait of 1.5 game seconds, none of which passed during the pause.
    RunSeconds(1.55);
    EXPECT_NE(ads->interstitial, nullptr);
}

TEST_F(AdsManagerTest, TestModeAsksForTheTestUnitsAndKeepsTheRewardedVideoId) {
    AdsManager* ads = BuildController("Ads");
    // No time is run after this, so the staggered requests stay out of the records, which hold
    // only what is asked for here.
    ads->TestMode = true;
    ads->RewardedVideoId = "configured-video";
    ads->ShowBanner();
    ads->RequestForInterstitial1();
    ads->RequestForInterstitial2();
    ads->RequestForInterstitial3();
    EXPECT_THAT(UnitsOf(AdAction::Create, AdKind::Banner), ElementsAre(platform::ads::TestBannerUnit));
    EXPECT_THAT(UnitsOf(AdAction::Create, AdKind::Interstitial),
                ElementsAre(platform::ads::TestInterstitialUnit, platform::ads::TestInterstitialUnit,
                            platform::ads::TestInterstitialUnit));
    EXPECT_EQ(ads->RewardedVideoId, "configured-video");
}

TEST_F(AdsManagerTest, EachBannerReplacesTheLastAndDestroyingTwiceIsHarmless) {
    AdsManager* ads = BuildController("Ads", 512);  // banners are not gated
    ads->ShowBanner();
    auto firstBanner = ads->bannerView;
    ads->ShowBanner();
    EXPECT_TRUE(firstBanner->IsDestroyed());
    EXPECT_FALSE(ads->bannerView->IsDestroyed());
    ads->DestroyBannerAd();
    // The view stays set after it is destroyed, so the second call meets a destroyed banner and
    // not a null one.
    ads->DestroyBannerAd();
    EXPECT_TRUE(ads->bannerView->IsDestroyed());
    EXPECT_THAT(UnitsOf(AdAction::Create, AdKind::Banner), ElementsAre("skyramp-banner", "skyramp-banner"));
    RunSeconds(2);
    EXPECT_FALSE(ads->InterstitialAvailable1);  // a banner's load is not slot 1's
}

// The revive panel's video choice goes on at once, whatever the slot holds.
TEST_F(AdsManagerTest, ShowingASlotNeverRequestedShowsNothingAndRequestsIt) {
    AdsManager* ads = BuildController("Ads");
    ads->ShowInterstitialAd3();
    EXPECT_EQ(Count(AdAction::Show, AdKind::Interstitial), 0u);
    // A single step, given 3.0 as its last argument, is enough to bring on the three-second
    // refill.
    headless().Step(1, 1.0 / 60.0, 3.0);
    EXPECT_NE(ads->interstitial3, nullptr);
    EXPECT_TRUE(ErrorLines().empty());
}

// One device text and memory size with the readings expected from them. An apiLevel of 0 means
// that no number could be read.
struct DeviceTextCase {
    const char* description;
    int memory;
    int apiLevel;
    bool validSdk;
    bool android11;
};

TEST_F(AdsManagerTest, DeviceTextReadingsCopeWithShortAndOddTexts) {
    // The level is read after "API-": a space before the number is accepted, while a letter or a
    // second dash gives 0, as does a text without that mark. The valid SDK reading goes by text
    // and memory, not by the level: 8.1.0 fails at 1000 MB and passes at 1024, and at 512 MB it
    // fails even with no level given, where the odd texts pass.
    const DeviceTextCase cases[] = {
        {"Android OS 8.1.0 / API-27 (OPM1.171019.011)", 1000, 27, false, false},
        {"Android OS 8.1.0 / API-27 (OPM1.171019.011)", 1024, 27, true, false},
        {"Android OS 11 / API-30 (RP1A.200720.012)", 4096, 30, true, true},
        {"Android OS 8.1.0", 512, 0, false, false},
        {"", 512, 0, true, false},
        {"-", 512, 0, true, false},
        {"API-", 512, 0, true, false},
        {"API- 9", 512, 9, true, false},
        {"API-x12", 512, 0, true, false},
        {"API--12", 512, 0, true, false},
        {"API-2b", 512, 0, true, false},
        {"Android OS 1", 512, 0, true, false},
        {"Linux 6.1.0-18-amd64", 8000, 0, true, false},
    };
    for (const DeviceTextCase& c : cases) {
        SCOPED_TRACE(c.description);
        Device::SetOverrides(DeviceWith(c.memory, c.description));
        EXPECT_EQ(AdsManager::GetapiLevel(), c.apiLevel);
        EXPECT_EQ(AdsManager::IsValidSDK(), c.validSdk);
        EXPECT_EQ(AdsManager::IsAndroid11(), c.android11);
        EXPECT_EQ(AdsManager::GetRamSizeSystem(), static_cast<float>(c.memory));
    }
    // Memory and text are left out, as the connection alone is read here; a carrier network counts
    // as internet.
    Device::SetOverrides(DeviceWith({}, {}, engine::NetworkReachability::NotReachable));
    EXPECT_FALSE(AdsManager::IsInternetAvailable());
    Device::SetOverrides(DeviceWith({}, {}, engine::NetworkReachability::ReachableViaCarrier));
    EXPECT_TRUE(AdsManager::IsInternetAvailable());
}

}  // namespace
