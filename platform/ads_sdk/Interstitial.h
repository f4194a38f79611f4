#pragma once

#include <string>

#include "platform/ads_sdk/AdRequest.h"
#include "platform/ads_sdk/FullScreenAd.h"

namespace platform::ads {

// A full-screen ad for one ad unit. It can be loaded again after it closed.
class Interstitial final : public FullScreenAd {
  public:
    Interstitial(AdKey key, AdRuntime& runtime, std::string adUnitId);

    void Load(const AdRequest& request);
    using Ad::Destroy;
};

}  // namespace platform::ads
