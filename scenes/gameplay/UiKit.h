#pragma once

#include <functional>
#include <string>

#include "engine/math/Math.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Widgets.h"

// Small builders for the scenes' widget trees. Canvases use 1280 x 720 reference units, y up.
namespace scenes::ui {

// Where a widget sits in its parent: an anchor point (0..1 of the parent, y up) that is also the
// widget's pivot, an offset from it and a size, in canvas units.
struct Place {
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 offset{0, 0};
    engine::Vector2 size{200, 60};
};

inline constexpr engine::Vector2 kTopLeft{0, 1};
inline constexpr engine::Vector2 kTop{0.5f, 1};
inline constexpr engine::Vector2 kTopRight{1, 1};
inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vector2 kBottomLeft{0, 0};
inline constexpr engine::Vector2 kBottom{0.5f, 0};
inline constexpr engine::Vector2 kBottomRight{1, 0};

inline constexpr engine::Color kPanelColour{0.08f, 0.1f, 0.16f, 0.92f};
// Opaque, so nothing beneath a dialog reads through it.
inline constexpr engine::Color kCardColour{0.08f, 0.1f, 0.16f, 1};
inline constexpr engine::Color kButtonColour{0.96f, 0.62f, 0.1f, 1};
inline constexpr engine::Color kQuietButtonColour{0.3f, 0.36f, 0.46f, 1};
inline constexpr engine::Color kTextColour{1, 1, 1, 1};
inline constexpr engine::Color kShadeColour{0.04f, 0.06f, 0.12f, 0.62f};
// Behind a dialog: dark enough that a dialog under the top one no longer reads.
inline constexpr engine::Color kDimColour{0.02f, 0.03f, 0.06f, 0.8f};
inline constexpr engine::Color kTitleColour{1, 0.86f, 0.4f, 1};
// Sprite names the front end draws as shapes.
inline constexpr const char* kPanelSprite = "panel";
inline constexpr const char* kRoundSprite = "round";

// The strip along the top edge kept for the ad banner (a 50-unit-high phone banner on a screen 360 units
// high in landscape), and the name of the empty widget that marks it; the window draws banners there.
inline constexpr float kBannerStripHeight = 100;
inline constexpr const char* kBannerStripName = "BannerStrip";

// A portrait screen's canvas: as wide as a landscape one is high, so widgets keep their size in points.
inline constexpr engine::Vector2 kPortraitReference{720, 1280};
// 44 points on a phone whose shorter side, 390 points, shows 720 canvas units.
inline constexpr float kMinTouchUnits = 82;
inline constexpr float kPortraitDialogWidth = kPortraitReference.x - 40;
engine::GameObject* Canvas(std::string name, int sortingOrder);
// The strip for the banner across the top of the canvas, and an area that fills the rest below it.
engine::GameObject* BannerStrip(engine::GameObject* canvas);
engine::GameObject* BelowBannerStrip(std::string name, engine::GameObject* canvas);
// A layout rectangle only.
engine::GameObject* Widget(std::string name, engine::GameObject* parent, const Place& place,
                           bool shown = true);
// Where the widget sits instead on a portrait screen.
void InPortrait(engine::GameObject* widget, const Place& place);
// A rectangle that fills its parent.
engine::GameObject* FullScreen(std::string name, engine::GameObject* parent, bool shown = true);
// A coloured image on the object. One that takes taps also keeps them from what lies under it.
engine::Image* Backdrop(engine::GameObject& object, engine::Color colour, bool takesTaps = true,
                        std::string sprite = {});
// An image drawn over its parent that leaves taps to it.
engine::Image* Icon(std::string name, engine::GameObject* parent, const Place& place, std::string sprite,
                    engine::Color colour = kTextColour);
engine::Text* Label(std::string name, engine::GameObject* parent, const Place& place, std::string text,
                    int fontSize = 28, bool shown = true);
// A button whose first child is its label.
engine::GameObject* ButtonWidget(std::string name, engine::GameObject* parent, const Place& place,
                                 std::string text, std::function<void()> onClick,
                                 engine::Color colour = kButtonColour);
// A bar: a dark track with a filled image "Fill" over it; returns the fill.
engine::Image* FilledBar(std::string name, engine::GameObject* parent, const Place& place, engine::Color fill,
                         float amount = 0);
// A hidden centred dialog: an opaque card with its title, over a shade that dims the canvas below the
// banner strip and keeps taps from what lies beneath. A dialog the player keeps walking under (or one inside
// a shade of its own) is built without the shade. Children added to it lie on the card.
enum class Shade { Dims, None };
engine::GameObject* Dialog(std::string name, engine::GameObject* parent, std::string title,
                           engine::Vector2 size = {640, 440}, Shade shade = Shade::Dims);

// The dialog's card, title and rule at another size on a portrait screen.
void DialogInPortrait(engine::GameObject* dialog, engine::Vector2 size);

// A hidden canvas above the others, with a title and a bar, for a scene loader.
struct LoadingScreen {
    engine::GameObject* screen = nullptr;
    engine::Image* bar = nullptr;
    engine::Text* title = nullptr;
};
LoadingScreen BuildLoadingScreen();

}  // namespace scenes::ui
