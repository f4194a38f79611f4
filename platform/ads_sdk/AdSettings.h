#pragma once

#include <cstdint>
#include <string>

#include "platform/ads_sdk/AdRecord.h"

namespace platform::ads {

struct Reward {
    std::string type;
    double amount = 0.0;

    bool operator==(const Reward&) const = default;
};

// How the simulated network answers. Times are real seconds, unaffected by the game's time scale.
struct AdSettings {
    // Chance from 0 to 1 that a load of that kind fills. 1 always fills and 0 never does.
    double interstitialFill = 1.0;
    double bannerFill = 1.0;
    double rewardedVideoFill = 1.0;
    // Seeds the fill draws, so a run with the same calls gets the same answers.
    std::uint32_t fillSeed = 1;

    double loadSeconds = 1.0;  // from a load to its loaded or failed-to-load event
    // Off: the device has no network, and every load fails with `noNetworkMessage`.
    bool networkReachable = true;
    double showSeconds = 5.0;  // a full-screen ad (or a tapped banner's page) stays open this long

    std::string noFillMessage = "No fill";
    std::string noNetworkMessage = "Network error";
    Reward reward{"coins", 10.0};  // paid by a rewarded video just before it closes

    // The player taps every full-screen ad shown, which then reports leaving the application.
    bool playerTapsAds = false;
    // Our network never serves paid ads; test mode only labels what is shown as a test ad.
    bool testMode = true;

    double FillFor(AdKind kind) const;
    // The same chance for every kind of ad.
    void SetFill(double chance);
};

}  // namespace platform::ads
