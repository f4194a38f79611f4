/*
 * Follows one full-screen ad through its life: create, load, show, close, and destruction at
 * awkward moments. Load and Show are requests whose events arrive from a later Pump, whereas
 * IsLoaded and IsOnScreen change at once when a show begins. With the fixture's settings a load
 * answers after 1 s and a show lasts 5 s, so the Advance calls add up to those limits. The service
 * shared by the ads lets one of them hold the screen at a time, and several tests check what it
 * refuses or keeps alive because of that.
 */
#include "platform/ads_sdk/Interstitial.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ads_sdk/AdsTestFixture.h"

namespace platform::ads {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using InterstitialTest = AdsTest;

// Steps to 0.999 s, just short of the 1 s latency, then over it without a pump. This separates
// being due from being delivered, and the second pump shows that the event is not repeated.
TEST_F(InterstitialTest, LoadReportsLoadedAfterTheLatencyAndOnlyFromPump) {
    auto ad = ads_.CreateInterstitial(TestInterstitialUnit);
    int loadedEvents = 0;
    ad->OnLoaded.Add([&] { ++loadedEvents; });
    ad->Load(AdRequest{});

    Advance(0.999);
    EXPECT_FALSE(ad->IsLoaded());
    clock_->Advance(0.001);  // due now, but nothing is delivered until the next pump
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(loadedEvents, 0);

    ads_.Pump();
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(loadedEvents, 1);
    ads_.Pump();
    EXPECT_EQ(loadedEvents, 1);
}

struct FailedLoadCase {
    const char* name;
    // Chance that a load is filled, where 0.0 always fails and 1.0 always succeeds.
    double fill;
    const char* unit;
    const char* message;
};

// Makes GoogleTest name the case in its output instead of dumping the bytes of the struct.
void PrintTo(const FailedLoadCase& c, std::ostream* out) {
    *out << c.name;
}

class InterstitialFailedLoadTest : public AdsTest, public ::testing::WithParamInterface<FailedLoadCase> {};

TEST_P(InterstitialFailedLoadTest, ReportsTheNetworkMessageAfterTheLatency) {
    AdSettings settings = TestSettings();
    settings.interstitialFill = GetParam().fill;
    ads_.Configure(settings);
    auto ad = ads_.CreateInterstitial(GetParam().unit);
    std::vector<std::string> messages;
    ad->OnFailedToLoad.Add([&](const std::string& message) { messages.push_back(message); });
    // Fails the test from inside the handler, so a stray success is caught whenever it arrives.
    ad->OnLoaded.Add([] { ADD_FAILURE() << "a failed load reported loaded"; });

    ad->Load(AdRequest{});
    Advance(0.5);
    EXPECT_THAT(messages, IsEmpty());
    Advance(0.5);
    EXPECT_THAT(messages, ElementsAre(GetParam().message));
    EXPECT_FALSE(ad->IsLoaded());
}

// The case without an ad unit has a fill of 1.0, so the empty unit is the only possible cause of
// its failure.
INSTANTIATE_TEST_SUITE_P(Loads, InterstitialFailedLoadTest,
                         ::testing::Values(FailedLoadCase{"NoFill", 0.0, "skyramp-test-interstitial",
                                                          "No fill"},
                                           FailedLoadCase{"NoAdUnit", 1.0, "", "Invalid ad unit id"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterstitialTest, ShowOpensAtOnceAndClosesAfterTheShowDuration) {
    auto ad = LoadedInterstitial();
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());  // a shown ad is used up at once
    EXPECT_TRUE(ad->IsOnScreen());
    EXPECT_THAT(Delivered(ad.get()), ElementsAre("Loaded"));

    // Pumps without moving the clock: Opened is due at the moment of the show but still needs a
    // pump to be delivered.
    Advance(0.0);
    EXPECT_THAT(Delivered(ad.get()), ElementsAre("Loaded", "Opened"));
    Advance(4.9);
    EXPECT_TRUE(ad->IsOnScreen());
    // 4.9 + 0.1 reaches the 5 s show duration, and the close comes with this pump.
    Advance(0.1);
    EXPECT_THAT(Delivered(ad.get()), ElementsAre("Loaded", "Opened", "Closed"));
    EXPECT_FALSE(ad->IsOnScreen());
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(log_->Count("Ad shown: interstitial for ad unit skyramp-test-interstitial (test ad)"), 1u);
}

// The app is paused beneath the ad from its show to its close. The show is timed from the last pump,
// so one called a moment after it (at the next frame's start) closes at the same pump.
TEST_F(InterstitialTest, AShownAdPausesTheAppUntilItClosesTimedFromTheLastPump) {
    std::vector<bool> heard;
    ads_.SetApplicationPauseHook([&](bool paused) { heard.push_back(paused); });
    auto ad = LoadedInterstitial();
    // The last pump was at 1.0 and the clock now reads 1.5. The show counts from 1.0, so it ends
    // at 6.0 rather than 6.5: the ad is still up at 5.9 and gone at 6.0.
    clock_->Advance(0.5);
    ad->Show();
    // The pause is reported from within Show, before any pump; the resume comes only with the
    // close.
    EXPECT_THAT(heard, ElementsAre(true));
    Advance(4.4);
    EXPECT_TRUE(ad->IsOnScreen());
    EXPECT_THAT(heard, ElementsAre(true));
    Advance(0.1);
    EXPECT_FALSE(ad->IsOnScreen());
    EXPECT_THAT(heard, ElementsAre(true, false));
}

TEST_F(InterstitialTest, ATappedAdLeavesTheApplicationBeforeItCloses) {
    AdSettings settings = TestSettings();
    settings.playerTapsAds = true;
    ads_.Configure(settings);
    auto ad = LoadedInterstitial();
    ad->Show();
    // A single pump delivers the last three events together, so their order comes from the queue
    // and not from separate frames.
    Advance(5.0);
    EXPECT_THAT(Delivered(ad.get()), ElementsAre("Loaded", "Opened", "LeftApplication", "Closed"));
}

// Covers three ways of not being loaded: an answer still pending, an ad already used up by its
// show, and an ad never asked to load. Each leaves one log line and no further event.
TEST_F(InterstitialTest, ShowingAnAdThatIsNotLoadedIsALoggedNoOp) {
    auto shown = LoadedInterstitial("shown");
    shown->Show();
    Advance(5.0);
    auto loading = ads_.CreateInterstitial("loading");
    loading->Load(AdRequest{});
    auto never = ads_.CreateInterstitial("never");
    // Drops the line from the successful show, so the exact list below holds refusals only.
    log_->Clear();

    for (const auto& ad : {loading, shown, never})
        ad->Show();
    Advance(5.0);

    EXPECT_THAT(Delivered(shown.get()), ElementsAre("Loaded", "Opened", "Closed"));
    EXPECT_THAT(Delivered(never.get()), IsEmpty());
    EXPECT_THAT(log_->Lines(), ElementsAre("Ad not shown (not loaded): interstitial for ad unit loading",
                                           "Ad not shown (not loaded): interstitial for ad unit shown",
                                           "Ad not shown (not loaded): interstitial for ad unit never"));
}

// A refused show costs nothing: the second ad stays loaded and can be shown without another load
// once the first has closed after its 5 s.
TEST_F(InterstitialTest, OnlyOneFullScreenAdIsOnScreenAtATime) {
    auto first = LoadedInterstitial("first");
    auto second = LoadedInterstitial("second");
    first->Show();
    second->Show();
    EXPECT_TRUE(second->IsLoaded());  // refused, so not used up
    EXPECT_FALSE(second->IsOnScreen());

    Advance(5.0);
    second->Show();
    EXPECT_TRUE(second->IsOnScreen());
}

TEST_F(InterstitialTest, DestroyCancelsAPendingLoadAndLaterCallsAreIgnored) {
    auto loading = ads_.CreateInterstitial("loading");
    loading->Load(AdRequest{});

    loading->Destroy();
    // The queued answer is removed at once, not merely skipped when it falls due.
    EXPECT_EQ(ads_.PendingEventCount(), 0u);
    loading->Load(AdRequest{});
    loading->Show();
    Advance(10.0);

    EXPECT_THAT(Delivered(loading.get()), IsEmpty());
    EXPECT_EQ(log_->Count("Ad call ignored: Load on a destroyed interstitial for ad unit loading"), 1u);
    EXPECT_EQ(log_->Count("Ad call ignored: Show on a destroyed interstitial for ad unit loading"), 1u);
}

// The game replaces a slot's ad (destroying it and dropping the reference) while it may be on screen:
// the player still sees the whole ad, and the game still hears it close.
TEST_F(InterstitialTest, AnAdDestroyedWhileShowingFinishesItsShow) {
    // The show starts at 1.0 and is due to close at 6.0. The ad is destroyed at 4.0, its
    // replacement is loaded at 5.0 but refused, and the old ad closes on time at 6.0, which frees
    // the screen.
    auto showing = LoadedInterstitial("showing");
    int closedEvents = 0;
    showing->OnClosed.Add([&] { ++closedEvents; });
    showing->Show();
    Advance(3.0);
    showing->Destroy();
    // Taken before the slot is reassigned, because afterwards the old ad can be reached only
    // through its id in the records.
    const std::uint64_t shown = showing->Id();
    std::weak_ptr<Interstitial> watch = showing;
    showing = ads_.CreateInterstitial("replacement");
    showing->Load(AdRequest{});

    Advance(1.0);
    EXPECT_EQ(ads_.AdsOnScreen().size(), 1u);
    showing->Show();  // refused: the old ad still holds the screen
    EXPECT_TRUE(showing->IsLoaded());
    Advance(1.0);
    EXPECT_THAT(Delivered(shown), ElementsAre("Loaded", "Opened", "Closed"));
    EXPECT_EQ(closedEvents, 1);
    // The service keeps a showing ad alive without the game's reference and must let go of it
    // after the close, or the ad would leak.
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(ads_.AdsOnScreen().empty());
    showing->Show();
    EXPECT_TRUE(showing->IsOnScreen());
    EXPECT_THAT(log_->ErrorLines(), IsEmpty());
}

// The first load would answer at 1.0, but the second, made at 0.5, takes its place and answers at
// 1.5. Nothing arrives at 1.0, and the later wait shows that the first answer is not merely
// delayed.
TEST_F(InterstitialTest, ALoadReplacesTheAnswerOfTheLoadBeforeIt) {
    auto ad = ads_.CreateInterstitial(TestInterstitialUnit);
    int loadedEvents = 0;
    ad->OnLoaded.Add([&] { ++loadedEvents; });
    ad->Load(AdRequest{});
    Advance(0.5);
    ad->Load(AdRequest{});
    Advance(0.5);
    EXPECT_EQ(loadedEvents, 0);
    Advance(0.5);
    EXPECT_EQ(loadedEvents, 1);
    Advance(5.0);
    EXPECT_EQ(loadedEvents, 1);
}

TEST_F(InterstitialTest, AHandlerMayLetGoOfTheLastReferenceToItsOwnAd) {
    auto slot = ads_.CreateInterstitial(TestInterstitialUnit);
    int handlersRun = 0;
    // The handler captures `slot` by reference, so the assignment releases the ad whose event is
    // being delivered. The ad and its handler list must outlive the delivery, and the second
    // handler proves that they do.
    slot->OnLoaded.Add([&] {
        ++handlersRun;
        slot = ads_.CreateInterstitial("replacement");  // the game replaces its slot's ad object
    });
    slot->OnLoaded.Add([&] { ++handlersRun; });
    slot->Load(AdRequest{});
    Advance(1.0);
    EXPECT_EQ(handlersRun, 2);
    EXPECT_EQ(slot->AdUnitId(), "replacement");
}

TEST_F(InterstitialTest, AnAdNobodyHoldsAnyMoreDeliversNothing) {
    auto ad = ads_.CreateInterstitial(TestInterstitialUnit);
    ad->Load(AdRequest{});
    // Let go without Destroy. Unlike a show, a pending load does not keep its ad alive, so the
    // answer has nobody to reach and is not recorded either.
    ad.reset();
    Advance(1.0);
    EXPECT_THAT(Delivered(), IsEmpty());
}

}  // namespace
}  // namespace platform::ads
