#include "scenes/menu/ConsentScene.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Navigable.h"
#include "game/ads/ConsentScript.h"
#include "game/gameplay/fake_loading.h"
#include "scenes/gameplay/UiKit.h"

namespace scenes::menu {

using engine::GameObject;
using ui::kBottom;
using ui::kCentre;

namespace {

// Percent per second of game time: the bar fills in two seconds.
constexpr float kLoadingSpeed = 50;
constexpr Publisher kAccount = Publisher::Publisher_Dovrinth;
constexpr engine::Vector2 kCardSize{760, 460};
constexpr engine::Color kBackground{0.1f, 0.2f, 0.38f, 1};
constexpr engine::Color kGlow{0.16f, 0.3f, 0.54f, 1};
constexpr engine::Color kLinkColour{0.16f, 0.42f, 0.72f, 1};
constexpr engine::Color kDeclineColour{0.34f, 0.38f, 0.46f, 1};

void Backdrop(GameObject* canvas) {
    ui::Backdrop(*ui::FullScreen("Background", canvas), kBackground);
    ui::Icon("Glow", canvas, {kCentre, {0, -20}, {680, 680}}, ui::kRoundSprite, kGlow);
    engine::Text* title = ui::Label("Title", canvas, {ui::kTop, {0, -16}, {900, 90}}, "SKYRAMP", 72);
    ui::InPortrait(title->gameObject(), {ui::kTop, {0, -16}, {680, 90}});
    title->bold = true;
    title->color = ui::kTitleColour;
}

// Shown when the player has answered before: the bar, which goes on to the menu when full.
GameObject* LoadingBar(GameObject* canvas, GameObject* consent) {
    GameObject* loading = ui::Widget("FakeLoading", canvas, {kBottom, {0, 70}, {820, 110}});
    ui::InPortrait(loading, {kBottom, {0, 70}, {680, 110}});
    ui::InPortrait(
        ui::Label("Caption", loading, {ui::kTop, {0, 0}, {820, 50}}, "LOADING...", 32)->gameObject(),
        {ui::kTop, {0, 0}, {680, 50}});
    engine::Image* bar =
        ui::FilledBar("LoadingBar", loading, {kBottom, {0, 0}, {800, 34}}, ui::kButtonColour);
    ui::InPortrait(bar->gameObject()->Parent(), {kBottom, {0, 0}, {660, 34}});
    auto* timed = loading->AddComponent<fake_loading>();
    timed->loading_bar = bar->gameObject();
    timed->speed = kLoadingSpeed;
    timed->consent_go = consent;
    return loading;
}

template <void (ConsentScript::*Answer)()>
void AddButton(GameObject* card, const char* name, const ui::Place& place, const char* label,
               engine::Ref<ConsentScript> screen, engine::Color colour) {
    ui::ButtonWidget(
        name, card, place, label,
        [screen] {
            if (screen)
                (screen.Get()->*Answer)();
        },
        colour);
}

// The card: what is asked, the two pages behind it, and the answers.
void ConsentCard(GameObject* card, engine::Ref<ConsentScript> screen) {
    ui::Label("Message", card, {kCentre, {0, 80}, {700, 110}},
              "Ads keep the game free. Tap YES to let them be chosen from your data, or NO to play on "
              "with ads that use none of it; then we ask again at your next start.",
              26);
    ui::Label("ReadMore", card, {kCentre, {0, 5}, {700, 40}}, "Read more before you choose:", 23);
    // YES first: the keyboard's focus starts on the first button, and Enter should agree, not open a page.
    AddButton<&ConsentScript::Yes>(card, "YesButton", {kBottom, {150, 30}, {240, 80}}, "YES", screen,
                                   ui::kButtonColour);
    AddButton<&ConsentScript::No>(card, "NoButton", {kBottom, {-150, 30}, {240, 80}}, "NO", screen,
                                  kDeclineColour);
    AddButton<&ConsentScript::openPrivacyPolicy>(card, "PrivacyPolicyButton",
                                                 {kCentre, {-170, -55}, {300, 56}}, "PRIVACY POLICY", screen,
                                                 kLinkColour);
    AddButton<&ConsentScript::openTermPolicy>(card, "TermsButton", {kCentre, {170, -55}, {300, 56}},
                                              "TERMS OF USE", screen, kLinkColour);
}

}  // namespace

void BuildConsentScene(engine::SceneBuild& /*build*/) {
    GameObject* canvas = ui::Canvas("ConsentCanvas", 0);
    // Its answers take the arrows, Enter and a gamepad as well as taps.
    canvas->AddComponent<engine::Navigable>();
    Backdrop(canvas);
    GameObject* consent = ui::FullScreen("Consent", canvas);
    // The screen takes its dialog as its first child; it shows it only to a player not asked before.
    GameObject* card = ui::Dialog("Dialog", consent, "YOUR PRIVACY", kCardSize);
    auto* screen = consent->AddComponent<ConsentScript>();
    screen->account = kAccount;
    screen->fake_loading = LoadingBar(canvas, consent);
    ConsentCard(card, screen);
}

}  // namespace scenes::menu
