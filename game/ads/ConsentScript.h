#pragma once

#include <string>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// The publishing label of the build; it decides which privacy and terms pages the consent screen links.
enum class Publisher {
    None = 0,
    Publisher_Dovrinth = 1,
    Publisher_Marrowby = 2,
    Publisher_Tessaly = 3,
    Publisher_Quillfen = 4,
    Publisher_Velloran = 5,
};

// The consent screen of the first scene. A first-time player is asked; a returning one only waits for
// the loading bar. Both go on to the main menu.
class ConsentScript : public engine::Behaviour {
  public:
    Publisher account = Publisher::None;
    std::string PrivacyPolicyLink;
    std::string TermConditionsLink;
    // The first child of the consent object.
    engine::Ref<engine::GameObject> dialog;
    // The object carrying the loading bar's behaviour.
    engine::Ref<engine::GameObject> fake_loading;

    void Awake() override;

    // Accept: remembered, so the dialog never shows again.
    void Yes();
    // Decline; also what the loading bar calls when it is full. Nothing is remembered, so a player who
    // declined is asked again at the next start.
    void No();
    void openPrivacyPolicy();
    void openTermPolicy();
    void setPrivayandTermsLink();
};

// Whether the player has agreed on the consent screen. Until then, and after a NO, ads may use none of
// the player's data.
bool PlayerAgreedToPersonalisedAds();
