#include "scenes/menu/MenuScenes.h"

#include "engine/objects/GameObject.h"
#include "game/ads/ConsentScript.h"
#include "game/gameplay/LevelLoader.h"
#include "game/gameplay/fake_loading.h"
#include "scenes/gameplay/UiKit.h"
#include "scenes/menu/InterimMainMenu.h"

namespace scenes::menu {

using engine::GameObject;
using ui::kCentre;

namespace {

// Percent per second of game time: the bar fills in two seconds.
constexpr float kLoadingSpeed = 50;
constexpr engine::Color kBackground{0.06f, 0.09f, 0.16f, 1};

GameObject* TitledCanvas(const char* name) {
    GameObject* canvas = ui::Canvas(name, 0);
    ui::Backdrop(*ui::FullScreen("Background", canvas), kBackground);
    ui::Label("Title", canvas, {kCentre, {0, 170}, {900, 130}}, "SKYRAMP", 110)->bold = true;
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

void BuildInterimMainMenu(engine::SceneBuild& /*build*/) {
    GameObject* canvas = TitledCanvas("MenuCanvas");
    auto* menu = GameObject::Create("MainMenu")->AddComponent<InterimMainMenu>();
    ui::Label("CoinsCaption", canvas, {ui::kTopRight, {-200, -30}, {160, 50}}, "COINS", 28);
    menu->coinsText = ui::Label("Coins", canvas, {ui::kTopRight, {-30, -30}, {170, 50}}, "0", 36);
    menu->levelText = ui::Label("Level", canvas, {kCentre, {0, 40}, {600, 60}}, "LEVEL 1", 44);
    engine::Ref<InterimMainMenu> play = menu;
    ui::ButtonWidget("PlayButton", canvas, {kCentre, {0, -90}, {320, 100}}, "PLAY", [play] {
        if (play)
            play->Play();
    });

    auto* loader = GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
    const ui::LoadingScreen loading = ui::BuildLoadingScreen();
    loader->loadingScreen = loading.screen;
    loader->fillerImage = loading.bar;
    loader->ProgressText = loading.title;
}

}  // namespace scenes::menu
