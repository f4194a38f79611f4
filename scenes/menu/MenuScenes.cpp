/*
 * Builds the interim main menu as one canvas plus two objects that carry components. TitledCanvas
 * paints the sky, hills and title first, and BuildInterimMainMenu then lays the purse, the level
 * text and the PLAY button over them. The InterimMainMenu component is handed the text widgets it
 * needs as they are created. The LevelLoader is likewise given the parts of the loading screen.
 */
#include "scenes/menu/MenuScenes.h"

#include "engine/objects/GameObject.h"
#include "game/gameplay/LevelLoader.h"
#include "scenes/gameplay/UiKit.h"
#include "scenes/menu/InterimMainMenu.h"

namespace scenes::menu {

using engine::GameObject;
using ui::kCentre;

namespace {

constexpr engine::Color kBackground{0.2f, 0.4f, 0.7f, 1};

constexpr engine::Color kHorizon{0.5f, 0.7f, 0.92f, 1};
constexpr engine::Color kHills{0.16f, 0.42f, 0.22f, 1};

GameObject* TitledCanvas(const char* name) {
    GameObject* canvas = ui::Canvas(name, 0);
    ui::Backdrop(*ui::FullScreen("Background", canvas), kBackground);
    // A dusk sky over green hills, drawn with the widgets' own shapes.
    ui::Icon("Horizon", canvas, {ui::kBottom, {0, 0}, {1280, 420}}, {}, kHorizon);
    // The centres run from -560 to 560 in steps of 280; each hill is 520 wide, so neighbours
    // overlap by 240 and leave no gap.
    for (int i = 0; i < 5; ++i)
        ui::Icon("Hill", canvas, {ui::kBottom, {-560.0f + 280.0f * static_cast<float>(i), -260}, {520, 460}},
                 ui::kRoundSprite, kHills);
    ui::Icon("Ground", canvas, {ui::kBottom, {0, 0}, {1280, 90}}, {}, {0.12f, 0.34f, 0.17f, 1});
    // Created before the title, so it lies beneath it, 6 units to the right and 6 lower.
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

void BuildInterimMainMenu(engine::SceneBuild& /*build*/) {
    GameObject* canvas = TitledCanvas("MenuCanvas");
    auto* menu = GameObject::Create("MainMenu")->AddComponent<InterimMainMenu>();
    GameObject* purse = ui::Widget("Purse", canvas, {ui::kTopRight, {-20, -20}, {360, 70}});
    ui::Backdrop(*purse, ui::kShadeColour, false, ui::kPanelSprite);
    ui::Icon("CoinIcon", purse, {{0, 0.5f}, {12, 0}, {48, 48}}, "coin");
    ui::Label("CoinsCaption", canvas, {ui::kTopRight, {-190, -30}, {120, 50}}, "COINS", 28);
    menu->coinsText = ui::Label("Coins", canvas, {ui::kTopRight, {-30, -30}, {170, 50}}, "0", 36);
    menu->coinsText->color = {1, 0.9f, 0.45f, 1};
    menu->coinsText->bold = true;
    menu->levelText = ui::Label("Level", canvas, {kCentre, {0, 30}, {600, 60}}, "LEVEL 1", 44);
    menu->levelText->bold = true;
    // The button's action outlives this function, so it holds a Ref it can test at each press and
    // not a bare pointer.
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
