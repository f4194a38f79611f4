/*
 * Gives the full-screen show a load for the ad unit fixed at construction; the base classes do the
 * rest.
 */
#include "platform/ads_sdk/Interstitial.h"

#include <utility>

namespace platform::ads {

Interstitial::Interstitial(AdKey, AdRuntime& runtime, std::string adUnitId)
    : FullScreenAd(runtime, AdKind::Interstitial, std::move(adUnitId)) {}

void Interstitial::Load(const AdRequest& request) {
    StartLoad(request);
}

}  // namespace platform::ads
