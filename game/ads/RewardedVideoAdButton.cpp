/*
 * Shows the ads manager's third interstitial on request; a separate call pays the coins and opens
 * the optional panel. A repeating call runs between enable and disable.
 */
#include "game/ads/RewardedVideoAdButton.h"

#include "engine/objects/GameObject.h"
#include "game/ads/AdsManager.h"
#include "game/rewards/RewardSteps.h"

namespace {

constexpr double kFirstPollSeconds = 0.1;
constexpr double kPollSeconds = 0.3;

}  // namespace

void RewardedVideoAdButton::OnEnable() {
    InvokeRepeating("checkVideoAvailable", kFirstPollSeconds, kPollSeconds);
}

void RewardedVideoAdButton::OnDisable() {
    CancelInvoke("checkVideoAvailable");
}

const engine::CallTable& RewardedVideoAdButton::Calls() const {
    // The repeating call is requested by name, so this key must match the string in
    // InvokeRepeating and CancelInvoke.
    static const engine::CallTable table{
        {"checkVideoAvailable", &RewardedVideoAdButton::checkVideoAvailable},
    };
    return table;
}

void RewardedVideoAdButton::ShowrewardedVideo() {
    // Without a manager the press does nothing.
    if (AdsManager* ads = AdsManager::Instance.Value().Get())
        ads->ShowInterstitialAd3();
}

void RewardedVideoAdButton::VideoCompleted() {
    // Every label that shows the balance, the level's own coin counter included.
    rewards::PayCoins(RewardCoins);
    if (panel_to_open)
        panel_to_open->SetActive(true);
}

void RewardedVideoAdButton::checkVideoAvailable() {}
