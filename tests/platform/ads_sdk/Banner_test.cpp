/*
 * Follows banners from load to destruction, including taps. Unlike the full-screen ads, a banner
 * needs no Show after Load: it appears when its answer is delivered, unless Hide was called first.
 * The tests compare what AdsOnScreen reports with the delivered events and the log lines.
 */
#include "platform/ads_sdk/Banner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ads_sdk/AdsTestFixture.h"

namespace platform::ads {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using BannerTest = AdsTest;

TEST_F(BannerTest, ABannerIsOnScreenFromItsLoadUntilItIsHidden) {
    auto banner = ads_.CreateBanner(TestBannerUnit);
    EXPECT_EQ(banner->Size(), StandardBannerSize);
    EXPECT_EQ(banner->Position(), BannerPosition::Top);
    banner->Load(AdRequest{});
    EXPECT_THAT(ads_.AdsOnScreen(), IsEmpty());

    Advance(1.0);
    ASSERT_THAT(ads_.AdsOnScreen(), ElementsAre(banner));
    // The line is logged for each appearance, so the count is 1 here and 2 after Hide and Show.
    EXPECT_EQ(log_->Count("Ad shown: banner for ad unit skyramp-test-banner (test ad)"), 1u);

    banner->Hide();
    EXPECT_THAT(ads_.AdsOnScreen(), IsEmpty());
    banner->Show();
    EXPECT_TRUE(banner->IsVisible());
    EXPECT_EQ(log_->Count("Ad shown: banner for ad unit skyramp-test-banner (test ad)"), 2u);
}

TEST_F(BannerTest, AHiddenBannerStaysHiddenWhenItLoadsAndAFailedOneNeverShows) {
    AdSettings settings = TestSettings();
    settings.bannerFill = 0.0;
    ads_.Configure(settings);
    auto failing = ads_.CreateBanner("failing");
    failing->Load(AdRequest{});
    // Raising the fill before the pump does not rescue the first banner: its answer follows the
    // settings in force when Load was called.
    settings.bannerFill = 1.0;
    ads_.Configure(settings);
    auto hidden = ads_.CreateBanner("hidden");
    hidden->Hide();
    hidden->Load(AdRequest{});

    Advance(1.0);
    EXPECT_TRUE(hidden->IsLoaded());
    EXPECT_THAT(ads_.AdsOnScreen(), IsEmpty());
    EXPECT_THAT(Delivered(failing.get()), ElementsAre("FailedToLoad"));
    EXPECT_THAT(log_->Lines(), IsEmpty());
}

TEST_F(BannerTest, DestroyingTwiceIsHarmlessAndCancelsTheLoad) {
    auto banner = ads_.CreateBanner(TestBannerUnit);
    banner->Load(AdRequest{});
    banner->Destroy();
    banner->Destroy();
    Advance(1.0);
    EXPECT_FALSE(banner->IsVisible());
    EXPECT_THAT(Delivered(), IsEmpty());
    // The second Destroy changes nothing but still leaves a record with this detail.
    EXPECT_EQ(ads_.Records().back().detail, "already destroyed");
    EXPECT_THAT(log_->Lines(), IsEmpty());
}

TEST_F(BannerTest, ATapOpensTheAdvertiserAndClosesWhenThePlayerComesBack) {
    auto banner = ads_.CreateBanner(TestBannerUnit);
    banner->SimulateTap();  // not on screen yet: nothing to tap
    banner->Load(AdRequest{});
    Advance(1.0);

    banner->SimulateTap();
    // Moving by 0 s is a bare pump, which delivers the events already due from the tap.
    Advance(0.0);
    EXPECT_THAT(Delivered(banner.get()), ElementsAre("Loaded", "Opened", "LeftApplication"));
    Advance(5.0);
    EXPECT_THAT(Delivered(banner.get()), ElementsAre("Loaded", "Opened", "LeftApplication", "Closed"));
    // Closed ends the visit to the advertiser, not the banner, which stays on screen.
    EXPECT_TRUE(banner->IsVisible());
}

}  // namespace
}  // namespace platform::ads
