/*
 * Exercises the ad service as a whole: its event queue, its record of calls and events, and the
 * settings that decide how loads are answered. Calls made on an ad are recorded at once, while
 * their outcomes are queued with a due time and delivered by Pump. The fixture's Advance moves a
 * manual clock and then pumps, so each test decides exactly when a frame happens. Settings are
 * replaced through Configure before the ads that depend on them are loaded.
 */
#include "platform/ads_sdk/AdService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads_sdk/AdsTestFixture.h"

namespace platform::ads {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;
using ::testing::SizeIs;

using AdServiceTest = AdsTest;

// Initialize only queues its completion; the callback and the initialised state both wait for the
// pump, even though no time has to pass.
TEST_F(AdServiceTest, InitialisationCompletesAtTheNextPump) {
    int completions = 0;
    ads_.Initialize([&] { ++completions; });
    EXPECT_FALSE(ads_.IsInitialized());
    EXPECT_EQ(completions, 0);
    ads_.Pump();
    EXPECT_TRUE(ads_.IsInitialized());
    EXPECT_EQ(completions, 1);
}

// One pump at 4.2 has four events overdue, and they must come out by due time, not by ad or by the
// order of the calls: "a" closes at 1.7, before "b" answers at 2.0 and "c" at 2.2.
TEST_F(AdServiceTest, EventsArriveInTimeOrderAcrossAds) {
    AdSettings settings = TestSettings();
    settings.showSeconds = 0.5;
    ads_.Configure(settings);
    auto shown = LoadedInterstitial("a");
    auto second = ads_.CreateInterstitial("b");
    second->Load(AdRequest{});  // answers at 2.0
    Advance(0.2);
    shown->Show();  // opens at 1.2, closes at 1.7
    auto third = ads_.CreateInterstitial("c");
    third->Load(AdRequest{});  // answers at 2.2

    Advance(3.0);  // one late frame delivers everything
    std::vector<std::string> order;
    for (const AdRecord& record : ads_.Records()) {
        // The records also hold the Create, Load and Show calls, which are filtered out here.
        if (IsEvent(record.action))
            order.push_back(record.adUnitId + " " + std::string(ToString(record.action)));
    }
    EXPECT_THAT(order, ElementsAre("a Loaded", "a Opened", "a Closed", "b Loaded", "c Loaded"));
}

TEST_F(AdServiceTest, EventsQueuedByHandlersWaitForTheNextPump) {
    AdSettings settings = TestSettings();
    // With no latency and no fill, each load fails at the very next pump, so the retry inside the
    // handler is already due when it is queued.
    settings.loadSeconds = 0.0;
    settings.interstitialFill = 0.0;
    ads_.Configure(settings);
    auto ad = ads_.CreateInterstitial(TestInterstitialUnit);
    int failures = 0;
    ad->OnFailedToLoad.Add([&](const std::string&) {
        ++failures;
        ad->Load(AdRequest{});  // retrying at once must not spin inside one pump
    });
    ad->Load(AdRequest{});

    ads_.Pump();
    EXPECT_EQ(failures, 1);
    ads_.Pump();
    EXPECT_EQ(failures, 2);
}

TEST_F(AdServiceTest, RecordsEveryCallAndDeliveredEventWithItsTime) {
    auto ad = ads_.CreateInterstitial(TestInterstitialUnit);
    ad->Load(AdRequest{});
    ad->IsLoaded();  // queries are not recorded
    Advance(1.0);
    ad->Show();

    // Four records, because Show is logged as a call straight away while its Opened event still
    // waits for a pump.
    const std::vector<AdRecord>& records = ads_.Records();
    ASSERT_THAT(records, SizeIs(4));
    EXPECT_THAT(
        records,
        ElementsAre(Field(&AdRecord::action, AdAction::Create), Field(&AdRecord::action, AdAction::Load),
                    Field(&AdRecord::action, AdAction::Loaded), Field(&AdRecord::action, AdAction::Show)));
    EXPECT_EQ(records[2].time, 1.0);
    // Sequence numbers start at 1, so the record at index 2 carries 3. The ad's id is spliced in
    // because the service assigns it.
    EXPECT_EQ(ToJson(records[2]),
              nlohmann::ordered_json::parse(R"({"sequence": 3, "time": 1.0, "type": "event",
        "action": "Loaded", "kind": "interstitial", "ad": )" +
                                            std::to_string(ad->Id()) +
                                            R"(, "adUnit": "skyramp-test-interstitial", "detail": ""})"));
}

TEST_F(AdServiceTest, TakeNewRecordsReturnsOnlyWhatHappenedSinceThePreviousTake) {
    auto ad = ads_.CreateInterstitial(TestInterstitialUnit);
    // The single record is the creation of the ad.
    EXPECT_THAT(ads_.TakeNewRecords(), SizeIs(1));
    EXPECT_THAT(ads_.TakeNewRecords(), IsEmpty());
    ad->Load(AdRequest{});
    Advance(1.0);
    EXPECT_THAT(ads_.TakeNewRecords(), ElementsAre(Field(&AdRecord::action, AdAction::Load),
                                                   Field(&AdRecord::action, AdAction::Loaded)));
    // Taking records only moves a mark forward; the full history keeps its three entries.
    EXPECT_THAT(ads_.Records(), SizeIs(3));
}

TEST_F(AdServiceTest, AFillChanceGivesTheSameMixedAnswersForTheSameSeed) {
    auto answers = [this] {
        AdSettings settings = TestSettings();
        settings.interstitialFill = 0.5;
        settings.bannerFill = 0.0;  // fixed answers draw nothing, so they do not shift the others
        settings.fillSeed = 7;
        // Configuring again with the same seed restarts the draws, which is why the second run can
        // equal the first.
        ads_.Configure(settings);
        std::vector<bool> filled;
        for (int i = 0; i < 40; ++i) {
            auto banner = ads_.CreateBanner(TestBannerUnit);
            banner->Load(AdRequest{});
            auto ad = ads_.CreateInterstitial(TestInterstitialUnit);
            ad->Load(AdRequest{});
            Advance(1.0);
            filled.push_back(ad->IsLoaded());
        }
        return filled;
    };
    const std::vector<bool> first = answers();
    EXPECT_EQ(answers(), first);
    // At a chance of one half over 40 loads, more than five of each answer shows that the outcomes
    // really are mixed and not one constant.
    EXPECT_GT(std::count(first.begin(), first.end(), true), 5);
    EXPECT_GT(std::count(first.begin(), first.end(), false), 5);
}

TEST_F(AdServiceTest, WithoutTheNetworkEveryKindFailsToLoadWithANetworkError) {
    AdSettings settings = TestSettings();
    settings.networkReachable = false;
    ads_.Configure(settings);
    auto interstitial = ads_.CreateInterstitial(TestInterstitialUnit);
    auto banner = ads_.CreateBanner(TestBannerUnit);
    // The rewarded video is a shared object that gets its ad unit with each load, unlike the other
    // two kinds, which get theirs at creation.
    auto video = ads_.SharedRewardedVideo();
    std::vector<std::string> messages;
    auto keep = [&](const std::string& message) { messages.push_back(message); };
    interstitial->OnFailedToLoad.Add(keep);
    banner->OnFailedToLoad.Add(keep);
    video->OnFailedToLoad.Add(keep);
    interstitial->Load(AdRequest{});
    banner->Load(AdRequest{});
    video->Load(AdRequest{}, TestRewardedVideoUnit);
    Advance(1.0);

    EXPECT_THAT(messages, ElementsAre("Network error", "Network error", "Network error"));
    EXPECT_FALSE(banner->IsVisible());
    EXPECT_FALSE(video->IsLoaded());
}

// The record of a load is where a tester sees what the request asked for.
TEST_F(AdServiceTest, ALoadRecordsWhetherItsRequestIsNonPersonalised) {
    // Both loads are recorded although the second follows before the first is answered; an
    // ordinary request leaves the detail empty.
    auto ad = ads_.CreateInterstitial(TestInterstitialUnit);
    ad->Load(AdRequest{.nonPersonalized = true});
    ad->Load(AdRequest{});
    std::vector<std::string> details;
    for (const AdRecord& record : ads_.Records()) {
        if (record.action == AdAction::Load)
            details.push_back(record.detail);
    }
    EXPECT_THAT(details, ElementsAre("non-personalised", ""));
}

}  // namespace
}  // namespace platform::ads
