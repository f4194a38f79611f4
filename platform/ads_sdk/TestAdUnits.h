#pragma once

#include <string_view>

namespace platform::ads {

// Ad units our simulated network publishes for testing, one per kind. They behave like any other unit.
inline constexpr std::string_view TestInterstitialUnit = "skyramp-test-interstitial";
inline constexpr std::string_view TestBannerUnit = "skyramp-test-banner";
inline constexpr std::string_view TestRewardedVideoUnit = "skyramp-test-rewarded-video";

}  // namespace platform::ads
