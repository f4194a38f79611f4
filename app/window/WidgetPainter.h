#pragma once

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Widgets.h"

struct ImDrawList;
struct ImFont;

namespace window {

// A rectangle on the screen in pixels, y downwards.
struct ScreenRect {
    float left = 0, top = 0, right = 0, bottom = 0;
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
};

// One thing to draw for the widget trees, in drawing order (later on top).
struct WidgetDraw {
    enum class Kind { Image, Text, Slider, Toggle, InputField, Focus, Shine };
    Kind kind = Kind::Image;
    ScreenRect rect;
    engine::Color color;
    std::string sprite;
    bool filled = false;  // an image of type Filled: only `fill` of it shows, from the left
    float fill = 1.0f;
    std::string text;
    float fontPixels = 0;
    engine::TextAlignment alignment = engine::TextAlignment::Center;
    bool bold = false;
    float value = 0;       // a slider's normalised value; a shine band's centre across the widget
    float bandWidth = 0;   // a shine band's width, as a share of the widget's width
    bool on = false;       // a toggle
    bool focused = false;  // a text input that has the keyboard: drawn with a caret
    bool interactable = true;
};

// Where a widget shows on a screen of this size: its canvas's scaling, the one the engine's hit test
// uses.
ScreenRect ScreenRectOf(const engine::RectTransform& layout, engine::Vector2 screen);

// What the active canvases show, bottom canvas first (by sorting order, then scene order), each tree
// depth first. The image of a button is tinted while it is pressed and greyed while it is not
// interactable. A focused widget (keyboard or gamepad navigation) gets a Focus outline over it all.
std::vector<WidgetDraw> CollectWidgets(engine::Vector2 screen, const engine::GameObject* pressed,
                                       const engine::GameObject* focused = nullptr);

// Whether one of the draws paints every pixel of the screen opaque (a fade at full black), so that
// nothing drawn under the widgets would show.
bool HidesTheScreen(const std::vector<WidgetDraw>& draws, engine::Vector2 screen);

// Fonts for widget text: text is drawn from the smallest baked size at least as large as needed.
struct UiFonts {
    std::vector<ImFont*> bySize;  // ascending baked sizes
    ImFont* For(float pixels) const;
};

// Paints widget draws with Dear ImGui's draw lists. Sprite names pick a shape (matched by words):
// circle, round, knob or joystick (a disc), coin, star, lock, arrow, next or play, back, pause, close,
// check; any other name is a rounded panel with a soft highlight; no sprite is a plain rectangle.
void PaintWidgets(const std::vector<WidgetDraw>& draws, ImDrawList& list, const UiFonts& fonts);

// Text in a rectangle: wrapped at spaces to its width, shrunk (to half at most) when it is taller than
// the rectangle, centred vertically, aligned as asked.
void PaintText(ImDrawList& list, const UiFonts& fonts, const ScreenRect& rect, const std::string& text,
               float pixels, engine::TextAlignment alignment, engine::Color color, bool bold);

}  // namespace window
