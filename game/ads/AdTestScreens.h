#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"
#include "engine/ui/Widgets.h"

// Button handlers of the screens that try out the ad set-up by hand; not part of the player's road.

class Splash : public engine::Behaviour {
  public:
    engine::Ref<engine::Toggle> UserConsentToggle;
    engine::Ref<engine::Button> initButton;
    engine::Ref<engine::InputField> sceneIndextxtField;
    int sceneIndex = 0;

    void Start() override;

    void InitializeButtonPressed();
    // Takes the typed scene index (a bad one is logged and ignored), then shows the banner.
    void PendingButtonPressed();
    void LevelLoad();
    void onConsoliAdsInitialization();
};

class DemoCalls : public engine::Behaviour {
  public:
    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void LoadNextScene();
    void LoadPrevScene();
};
