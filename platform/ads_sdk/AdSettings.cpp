/*
 * Maps each kind of ad to its chance of filling; the SDK's own kind loads nothing, so it falls
 * through to 0, which never fills.
 */
#include "platform/ads_sdk/AdSettings.h"

namespace platform::ads {

double AdSettings::FillFor(AdKind kind) const {
    switch (kind) {
        case AdKind::Interstitial:
            return interstitialFill;
        case AdKind::Banner:
            return bannerFill;
        case AdKind::RewardedVideo:
            return rewardedVideoFill;
        case AdKind::Sdk:
            break;
    }
    return 0.0;
}

void AdSettings::SetFill(double chance) {
    interstitialFill = chance;
    bannerFill = chance;
    rewardedVideoFill = chance;
}

}  // namespace platform::ads
