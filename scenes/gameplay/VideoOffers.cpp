#include "scenes/gameplay/VideoOffers.h"

#include <memory>

#include "game/ads/AdmobRewardedVideo.h"
#include "game/ads/RewardedVideoAdButton.h"

namespace scenes::gameplay_scene {

using engine::GameObject;

GameObject* BuildCoinRewardNotice(GameObject* parent) {
    GameObject* notice = ui::Dialog("CoinRewardNotice", parent, "FREE COINS", {520, 300});
    ui::Label("Message", notice, {ui::kCentre, {0, 0}, {480, 60}},
              "+" + std::to_string(RewardedVideoAdButton::RewardCoins) + " COINS", 44)
        ->color = ui::kTitleColour;
    // The tap holds a reference it can test, not a bare pointer, so it does nothing once the
    // notice is gone.
    engine::Ref<GameObject> self = notice;
    ui::ButtonWidget("OkButton", notice, {ui::kBottom, {0, 24}, {200, 64}}, "OK", [self] {
        if (self)
            self->SetActive(false);
    });
    return notice;
}

namespace {

bool RewardedVideoReady() {
    const auto* loader = GameObject::FindObjectOfType<AdmobRewardedVideo>();
    return loader != nullptr && loader->canCAllAds && loader->rewardBasedVideo &&
           loader->rewardBasedVideo->IsLoaded();
}

void TakeCoinOffer(const std::shared_ptr<engine::Ref<RewardedVideoAdButton>>& offer) {
    RewardedVideoAdButton* live = offer->Get();
    if (live == nullptr)
        return;
    if (!RewardedVideoReady()) {
        // No video to watch: the button's own interstitial stands in, and the coins are paid at once,
        // as no video reward waits on an ad.
        live->ShowrewardedVideo();
        live->VideoCompleted();
        return;
    }
    live->StartCoroutine(WatchRewardedVideo([offer] {
        if (RewardedVideoAdButton* paid = offer->Get())
            paid->VideoCompleted();
    }));
}

}  // namespace

GameObject* CoinOfferButton(std::string name, GameObject* parent, const ui::Place& place,
                            GameObject* notice) {
    // The button's behaviour is added after the button, so its tap reaches it through this.
    auto offer = std::make_shared<engine::Ref<RewardedVideoAdButton>>();
    GameObject* button =
        ui::ButtonWidget(std::move(name), parent, place,
                         "FREE " + std::to_string(RewardedVideoAdButton::RewardCoins) + " (VIDEO)",
                         [offer] { TakeCoinOffer(offer); });
    auto* behaviour = button->AddComponent<RewardedVideoAdButton>();
    behaviour->panel_to_open = notice;
    *offer = behaviour;
    return button;
}

}  // namespace scenes::gameplay_scene
