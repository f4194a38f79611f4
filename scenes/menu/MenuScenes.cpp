#include "scenes/menu/MenuScenes.h"

#include "engine/objects/GameObject.h"
#include "game/ads/ConsentScript.h"
#include "game/gameplay/fake_loading.h"
#include "scenes/gameplay/UiKit.h"

namespace scenes::menu {

using engine::GameObject;
using ui::kCentre;

namespace {

// Percent per second of game time: the bar fills in two seconds.
constexpr float kLoadingSpeed = 50;
constexpr engine::Color kBackground{0.2f, 0.4f, 0.7f, 1};

constexpr engine::Color kHorizon{0.5f, 0.7f, 0.92f, 1};
constexpr engine::Color kHills{0.16f, 0.42f, 0.22f, 1};

GameObject* TitledCanvas(const char* name) {
    GameObject* canvas = ui::Canvas(name, 0);
    ui::Backdrop(*ui::FullScreen("Background", canvas), kBackground);
    // A dusk sky over green hills, drawn with the widgets' own shapes.
    ui::Icon("Horizon", canvas, {ui::kBottom, {0, 0}, {1280, 420}}, {}, kHorizon);
    for (int i = 0; i < 5; ++i)
        ui::Icon("Hill", canvas, {ui::kBottom, {-560.0f + 280.0f * static_cast<float>(i), -260}, {520, 460}},
                 ui::kRoundSprite, kHills);
    ui::Icon("Ground", canvas, {ui::kBottom, {0, 0}, {1280, 90}}, {}, {0.12f, 0.34f, 0.17f, 1});
    engine::Text* shadow = ui::Label("TitleShadow", canvas, {kCentre, {6, 164}, {900, 130}}, "SKYRAMP", 110);
    shadow->bold = true;
    shadow->color = {0, 0, 0, 0.45f};
    engine::Text* title = ui::Label("Title", canvas, {kCentre, {0, 170}, {900, 130}}, "SKYRAMP", 110);
    title->bold = true;
    title->color = ui::kTitleColour;
    ui::Label("Tagline", canvas, {kCentre, {0, 95}, {900, 40}}, "JUMP  -  FLY  -  LAND", 28);
    return canvas;
}

}  // namespace

void BuildConsentScene(engine::SceneBuild& /*build*/) {
    GameObject* canvas = TitledCanvas("ConsentCanvas");
    ui::Label("Loading", canvas, {kCentre, {0, -60}, {600, 50}}, "LOADING", 32);
    engine::Image* bar =
        ui::FilledBar("LoadingBar", canvas, {kCentre, {0, -110}, {800, 30}}, ui::kButtonColour);

    GameObject* consent = ui::FullScreen("Consent", canvas);
    // The consent screen's dialog must be its first child. The screen asks nothing yet, so the bar
    // alone leads on to the menu.
    GameObject* dialog = ui::Dialog("Dialog", consent, "YOUR PRIVACY", {760, 420});
    ui::Label("Message", dialog, {kCentre, {0, 20}, {700, 120}},
              "This game keeps your progress on this device and sends anonymous progress events.", 26);
    auto* screen = consent->AddComponent<ConsentScript>();
    screen->dialog = dialog;
    engine::Ref<ConsentScript> answer = screen;
    ui::ButtonWidget("ContinueButton", dialog, {ui::kBottom, {0, 30}, {260, 76}}, "CONTINUE", [answer] {
        if (answer)
            answer->No();
    });

    auto* loading = GameObject::Create("FakeLoading")->AddComponent<fake_loading>();
    loading->loading_bar = bar->gameObject();
    loading->speed = kLoadingSpeed;
    loading->consent_go = consent;
}

}  // namespace scenes::menu
