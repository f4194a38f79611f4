#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// A watch-video button that pays coins: 300 on completion, with every coin label refreshed and
// `panel_to_open` shown when set. The payment does not depend on any ad having been shown.
class RewardedVideoAdButton : public engine::Behaviour {
  public:
    static constexpr int RewardCoins = 300;

    engine::Ref<engine::GameObject> panel_to_open;

    void OnEnable() override;
    void OnDisable() override;
    const engine::CallTable& Calls() const override;

    void ShowrewardedVideo();
    void VideoCompleted();
    // Polled while the button shows. The button looks the same with or without a video to show, so
    // there is nothing to update.
    void checkVideoAvailable();
};
