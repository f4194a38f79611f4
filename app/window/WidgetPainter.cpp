/*
 * Turns the active user interface of the scene into a flat list of widget records and paints them
 * with ImGui shapes, choosing icons by words in the sprite names. CollectWidgets walks the
 * canvases in sorting order and lets Visit add one record per drawable component, with rectangles
 * already in screen pixels. PaintWidgets hands each record to the painter for its kind. The list
 * order is the paint order from start to end: parents come before children, lower canvases before
 * higher ones, and the focus rim last. The painters look up no widgets themselves, except that
 * PaintImage asks SpritePicture for a vehicle's model.
 */
#include "app/window/WidgetPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "app/window/VehiclePicture.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UserInterface.h"
#include "platform/ui_effects/ShineEffect.h"

namespace window {
namespace {

using engine::Color;
using engine::Vector2;

constexpr float kPi = std::numbers::pi_v<float>;

// Packs a colour into ImGui's 32-bit form. Channels are clamped because tinting can push them out
// of range, and the added half rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. The alpha factor
// is applied before the clamp.
ImU32 Col(Color c, float alpha = 1.0f) {
    auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha));
}

Color Shade(Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

// Moves each channel part of the way to white, so the result stays in range for amounts from 0 to
// 1: 0.4 lightened by 0.18 gives 0.4 + 0.6 * 0.18 = 0.508. Alpha is kept.
Color Lighten(Color c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

std::string Lower(const std::string& text) {
    std::string lower(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Matches anywhere in the name, not just whole words. The words are lower case, so the name must
// have been through Lower first.
bool Has(const std::string& name, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* word) { return name.find(word) != std::string::npos; });
}

// Plain to Lock have painters of their own; the rest are drawn by PaintIcon, which PaintImage
// reaches through its default case.
enum class Shape { Plain, Panel, Disc, Coin, Star, Lock, Next, Back, Pause, Close, Check };

// The first match wins, so the order of the tests matters. "arrow_left" holds both "left" and
// "arrow" and must become Back, which is why the Back words are tested before the Next ones. A
// name that matches nothing becomes a panel, while an empty name is a plain rectangle.
Shape ShapeFor(const std::string& sprite) {
    if (sprite.empty())
        return Shape::Plain;
    std::string name = Lower(sprite);
    if (Has(name, {"coin"}))
        return Shape::Coin;
    if (Has(name, {"star"}))
        return Shape::Star;
    if (Has(name, {"lock"}))
        return Shape::Lock;
    if (Has(name, {"pause"}))
        return Shape::Pause;
    if (Has(name, {"close", "cross"}))
        return Shape::Close;
    if (Has(name, {"check", "tick"}))
        return Shape::Check;
    if (Has(name, {"back", "left", "prev"}))
        return Shape::Back;
    if (Has(name, {"arrow", "next", "play", "right"}))
        return Shape::Next;
    if (Has(name, {"circle", "round", "knob", "joystick", "dot", "radial"}))
        return Shape::Disc;
    return Shape::Panel;
}

// A rectangle in screen pixels with y growing downwards. Small is the shorter side, from which
// round and square shapes take their size so that they fit an oblong widget.
struct Box {
    ImVec2 min, max;
    ImVec2 Center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    float Small() const { return std::min(max.x - min.x, max.y - min.y); }
};

// A square in the middle of the box, for icons that must not stretch.
Box Square(const Box& box, float share = 1.0f) {
    float half = box.Small() * 0.5f * share;
    ImVec2 c = box.Center();
    return {{c.x - half, c.y - half}, {c.x + half, c.y + half}};
}

// Corners take 22% of the shorter side, up to 18 pixels. A button 200 by 50 gets a rounding of 11
// and a highlight 25 high, half its height; a panel 400 by 400 gets 18 and a highlight of 54. The
// outline comes last so that it lies over the edges of both fills.
void PaintPanel(ImDrawList& list, const Box& box, Color color) {
    float rounding = std::min(box.Small() * 0.22f, 18.0f);
    list.AddRectFilled(box.min, box.max, Col(color), rounding);
    float height = box.max.y - box.min.y;
    // A lighter top reads as a raised, tappable surface; on big panels it stays a rim.
    float shine = std::min(height * 0.5f, 3.0f * rounding);
    list.AddRectFilled(box.min, {box.max.x, box.min.y + shine}, Col(Lighten(color, 0.18f), 0.55f), rounding,
                       ImDrawFlags_RoundCornersTop);
    list.AddRect(box.min, box.max, Col(Shade(color, 0.55f), 0.9f), rounding, 0,
                 std::max(1.0f, height * 0.03f));
}

void PaintDisc(ImDrawList& list, const Box& box, Color color) {
    ImVec2 c = box.Center();
    float r = box.Small() * 0.5f;
    list.AddCircleFilled(c, r, Col(color), 40);
    list.AddCircle(c, r, Col(Shade(color, 0.6f)), 40, std::max(1.0f, r * 0.06f));
}

void PaintStar(ImDrawList& list, const Box& box, Color color) {
    ImVec2 c = box.Center();
    float outer = box.Small() * 0.5f, inner = outer * 0.45f;
    ImVec2 points[10];
    // Ten corners, 36 degrees apart, alternate between the outer and inner radius. The first is at
    // -90 degrees, which points up because screen y grows downwards.
    for (int i = 0; i < 10; ++i) {
        float angle = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        float r = i % 2 == 0 ? outer : inner;
        points[i] = {c.x + r * std::cos(angle), c.y + r * std::sin(angle)};
    }
    // A star is not convex: fan it from the centre, without anti-aliased fringes, which would show
    // as seams between the triangles.
    ImDrawListFlags flags = list.Flags;
    list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    for (int i = 0; i < 10; ++i)
        list.AddTriangleFilled(c, points[i], points[(i + 1) % 10], Col(color));
    // The flags belong to the whole draw list, so they must be put back or all later fills in it
    // would lose their smooth edges too.
    list.Flags = flags;
    list.AddPolyline(points, 10, Col(Shade(color, 0.8f)), ImDrawFlags_Closed, std::max(1.0f, outer * 0.04f));
}

void PaintCoin(ImDrawList& list, const Box& box, Color color) {
    ImVec2 c = box.Center();
    float r = box.Small() * 0.5f;
    // A nearly white tint means the sprite was left uncoloured, and a white disc would not read as
    // a coin, so gold stands in and keeps the alpha. Any other tint is used as it is.
    Color gold =
        color.r > 0.95f && color.g > 0.95f && color.b > 0.95f ? Color{1.0f, 0.8f, 0.15f, color.a} : color;
    list.AddCircleFilled(c, r, Col(Shade(gold, 0.75f)), 32);
    list.AddCircleFilled(c, r * 0.82f, Col(gold), 32);
    list.AddCircle(c, r * 0.6f, Col(Shade(gold, 0.7f)), 32, std::max(1.0f, r * 0.08f));
    list.AddCircleFilled({c.x - r * 0.3f, c.y - r * 0.3f}, r * 0.16f, Col(Lighten(gold, 0.6f), 0.8f), 12);
}

void PaintLock(ImDrawList& list, const Box& box, Color color) {
    Box s = Square(box, 0.9f);
    float w = s.max.x - s.min.x;
    ImVec2 bodyMin{s.min.x + w * 0.12f, s.min.y + w * 0.42f}, bodyMax{s.max.x - w * 0.12f, s.max.y};
    // Angles from pi to 2 pi trace the upper half of the circle, as y grows downwards. The arc is
    // centred on the body's top edge and drawn before the body, which covers the ends of the
    // stroke. With w = 100 the body spans 42 to 100 from the top, and the arc rises 24 above it.
    list.PathArcTo({(s.min.x + s.max.x) * 0.5f, s.min.y + w * 0.42f}, w * 0.24f, kPi, 2 * kPi, 16);
    list.PathStroke(Col(color), 0, w * 0.1f);
    list.AddRectFilled(bodyMin, bodyMax, Col(color), w * 0.08f);
    list.AddCircleFilled({(s.min.x + s.max.x) * 0.5f, s.min.y + w * 0.7f}, w * 0.07f, Col(Shade(color, 0.4f)),
                         12);
}

// The icon is drawn in a square 80% of the shorter side, so it keeps its shape in a wide button.
// Shapes without a case here draw nothing. PaintToggle also uses this for its tick.
void PaintIcon(ImDrawList& list, const Box& box, Color color, Shape shape) {
    Box s = Square(box, 0.8f);
    float w = s.max.x - s.min.x;
    ImU32 col = Col(color);
    switch (shape) {
        case Shape::Next:
            list.AddTriangleFilled({s.min.x + w * 0.2f, s.min.y}, {s.max.x, s.min.y + w * 0.5f},
                                   {s.min.x + w * 0.2f, s.max.y}, col);
            break;
        case Shape::Back:
            list.AddTriangleFilled({s.max.x - w * 0.2f, s.min.y}, {s.min.x, s.min.y + w * 0.5f},
                                   {s.max.x - w * 0.2f, s.max.y}, col);
            break;
        case Shape::Pause:
            list.AddRectFilled({s.min.x + w * 0.15f, s.min.y}, {s.min.x + w * 0.4f, s.max.y}, col, w * 0.05f);
            list.AddRectFilled({s.max.x - w * 0.4f, s.min.y}, {s.max.x - w * 0.15f, s.max.y}, col, w * 0.05f);
            break;
        case Shape::Close:
            list.AddLine(s.min, s.max, col, w * 0.16f);
            list.AddLine({s.min.x, s.max.y}, {s.max.x, s.min.y}, col, w * 0.16f);
            break;
        case Shape::Check:
            list.AddLine({s.min.x, s.min.y + w * 0.55f}, {s.min.x + w * 0.38f, s.max.y - w * 0.1f}, col,
                         w * 0.16f);
            list.AddLine({s.min.x + w * 0.38f, s.max.y - w * 0.1f}, {s.max.x, s.min.y + w * 0.1f}, col,
                         w * 0.16f);
            break;
        default:
            break;
    }
}

void PaintImage(ImDrawList& list, const WidgetDraw& draw) {
    Box box{{draw.rect.left, draw.rect.top}, {draw.rect.right, draw.rect.bottom}};
    if (box.max.x <= box.min.x || box.max.y <= box.min.y || draw.color.a <= 0.0f)
        return;
    Color color = draw.color;
    // A disabled widget is pulled towards grey and made more see-through: white drops to 0.75,
    // black rises to 0.2, and alpha falls to 70%.
    if (!draw.interactable)
        color = {color.r * 0.55f + 0.2f, color.g * 0.55f + 0.2f, color.b * 0.55f + 0.2f, color.a * 0.7f};
    // Vehicle sprites are tried before the name is searched for shape words, so a vehicle's name
    // cannot be mistaken for an icon. The panel behind takes only its alpha from the widget.
    if (std::vector<PictureTriangle> picture = SpritePicture(draw.sprite, draw.rect); !picture.empty()) {
        PaintPanel(list, box, {0.82f, 0.88f, 0.95f, color.a});
        PaintPicture(list, picture);
        return;
    }
    Shape shape = ShapeFor(draw.sprite);
    // A full fill counts as not clipped and takes the ordinary path, so a finished timer gets the
    // normal disc with its outline.
    bool clipped = draw.filled && draw.fill < 1.0f;
    if (clipped && shape == Shape::Disc) {
        // Round fills (timers) sweep clockwise from the top.
        if (draw.fill <= 0.0f)
            return;
        ImVec2 c = box.Center();
        float r = box.Small() * 0.5f;
        // Starting the path at the centre makes the arc a wedge. A fill of 0.25 runs from -90 to 0
        // degrees, the top right quarter.
        list.PathLineTo(c);
        list.PathArcTo(c, r, -kPi / 2, -kPi / 2 + 2 * kPi * draw.fill, 48);
        list.PathFillConvex(Col(color));
        return;
    }
    if (clipped) {
        if (draw.fill <= 0.0f)
            return;
        // Other shapes fill from left to right. The shape is laid out at full size and then cut,
        // so it is uncovered rather than squeezed: a bar 200 wide at 0.3 shows its first 60
        // pixels. The last argument keeps the clip inside the one already in force.
        list.PushClipRect(box.min, {box.min.x + (box.max.x - box.min.x) * draw.fill, box.max.y}, true);
    }
    switch (shape) {
        case Shape::Plain:
            list.AddRectFilled(box.min, box.max, Col(color));
            break;
        case Shape::Panel:
            PaintPanel(list, box, color);
            break;
        case Shape::Disc:
            PaintDisc(list, box, color);
            break;
        case Shape::Coin:
            PaintCoin(list, box, color);
            break;
        case Shape::Star:
            PaintStar(list, box, color);
            break;
        case Shape::Lock:
            PaintLock(list, box, color);
            break;
        default:
            PaintIcon(list, box, color, shape);
            break;
    }
    // Pairs with the push above; the returns for an empty fill come before that push, so the clip
    // stack stays balanced.
    if (clipped)
        list.PopClipRect();
}

// The bar takes 45% of the height, centred, and the knob's radius is at least half the height. In
// a slider 40 high the bar is 18 and the knob's radius max(15.3, 20) = 20, which fills the full
// height. Without interaction there is no knob, so the slider reads as a progress bar.
void PaintSlider(ImDrawList& list, const WidgetDraw& draw) {
    const ScreenRect& r = draw.rect;
    float h = std::max(4.0f, r.Height() * 0.45f);
    float mid = (r.top + r.bottom) * 0.5f;
    ImVec2 min{r.left, mid - h * 0.5f}, max{r.right, mid + h * 0.5f};
    list.AddRectFilled(min, max, IM_COL32(20, 24, 32, 170), h * 0.5f);
    float x = r.left + r.Width() * std::clamp(draw.value, 0.0f, 1.0f);
    // A fill of a pixel or less is left out, as it would be narrower than its own rounded ends.
    if (x > r.left + 1)
        list.AddRectFilled(min, {x, max.y}, IM_COL32(255, 150, 30, 240), h * 0.5f);
    list.AddRect(min, max, IM_COL32(255, 255, 255, 90), h * 0.5f, 0, 1.5f);
    if (draw.interactable) {
        float knob = std::max(h * 0.85f, r.Height() * 0.5f);
        list.AddCircleFilled({x, mid}, knob, IM_COL32(250, 250, 250, 255), 24);
        list.AddCircle({x, mid}, knob, IM_COL32(40, 40, 50, 200), 24, 2.0f);
    }
}

void PaintToggle(ImDrawList& list, const WidgetDraw& draw) {
    const ScreenRect& r = draw.rect;
    // The box is a square at the left edge, centred vertically, which leaves the rest of a wide
    // row free.
    float side = std::min(r.Height(), r.Width());
    ImVec2 min{r.left, (r.top + r.bottom - side) * 0.5f},
        max{r.left + side, (r.top + r.bottom + side) * 0.5f};
    list.AddRectFilled(min, max, IM_COL32(250, 250, 250, 235), side * 0.2f);
    list.AddRect(min, max, IM_COL32(40, 40, 50, 220), side * 0.2f, 0, 2.0f);
    if (draw.on)
        PaintIcon(list, {min, max}, {0.1f, 0.65f, 0.25f, 1}, Shape::Check);
}

void PaintField(ImDrawList& list, const WidgetDraw& draw, const UiFonts& fonts) {
    const ScreenRect& r = draw.rect;
    float rounding = std::min(r.Height() * 0.2f, 10.0f);
    list.AddRectFilled({r.left, r.top}, {r.right, r.bottom}, IM_COL32(250, 250, 252, 240), rounding);
    list.AddRect({r.left, r.top}, {r.right, r.bottom}, IM_COL32(60, 70, 90, 230), rounding, 0, 2.0f);
    // The text is inset by a quarter of the height on both sides, to clear the rounded corners and
    // the border.
    ScreenRect inner{r.left + r.Height() * 0.25f, r.top, r.right - r.Height() * 0.25f, r.bottom};
    PaintText(list, fonts, inner, draw.text, draw.fontPixels, engine::TextAlignment::Left,
              {0.1f, 0.1f, 0.14f, 1}, false);
    if (!draw.focused)
        return;
    ImFont* font = fonts.For(draw.fontPixels);
    // The caret stands just after the measured text. The huge width limit lets the whole string be
    // measured, and the min below keeps the caret inside the field when the text is longer than
    // it.
    float textWidth = font->CalcTextSizeA(draw.fontPixels, 1e9f, 0, draw.text.c_str()).x;
    float x = std::min(inner.left + textWidth + 2.0f, inner.right);
    float half = draw.fontPixels * 0.5f, mid = (r.top + r.bottom) * 0.5f;
    list.AddLine({x, mid - half}, {x, mid + half}, IM_COL32(30, 110, 230, 255), 2.0f);
}

// A bright rim with a soft glow just outside the widget: it must read on the orange buttons, the grey
// ones and the dark panels alike.
void PaintFocus(ImDrawList& list, const WidgetDraw& draw) {
    const ScreenRect& r = draw.rect;
    float pad = std::clamp(std::min(r.Width(), r.Height()) * 0.08f, 3.0f, 10.0f);
    ImVec2 min{r.left - pad, r.top - pad}, max{r.right + pad, r.bottom + pad};
    // The panel's own rounding plus the gap, so the rim runs parallel to the corners PaintPanel
    // draws. For a button 50 high the gap is 4 and the rounding 11 + 4 = 15.
    float rounding = std::min(std::min(r.Width(), r.Height()) * 0.22f, 18.0f) + pad;
    // The wide, translucent stroke must come first, so the narrow white one lies on top of it as a
    // crisp line.
    list.AddRect(min, max, IM_COL32(120, 220, 255, 90), rounding, 0, pad * 1.6f);
    list.AddRect(min, max, IM_COL32(255, 255, 255, 255), rounding, 0, std::max(2.0f, pad * 0.5f));
}

// A band of light across the widget, bright in its middle and fading to both sides, kept inside the widget.
void PaintShine(ImDrawList& list, const WidgetDraw& draw) {
    const ScreenRect& r = draw.rect;
    float centre = r.left + draw.value * r.Width();
    float half = 0.5f * draw.bandWidth * r.Width();
    // The centre may lie outside the widget while the band moves in or out, so both ends are cut
    // to it. With a width of 200, value 0.1 and bandWidth 0.4 the centre is 20 and half the band
    // 40, which leaves 0 to 60.
    float left = std::max(r.left, centre - half), right = std::min(r.right, centre + half);
    if (right <= left)
        return;
    // The clear end keeps the band's own red, green and blue and drops only alpha, so the fade
    // does not darken on its way out.
    ImU32 clear = Col(draw.color, 0.0f), bright = Col(draw.color);
    float middle = std::clamp(centre, left, right);
    // Corner colours go clockwise from the top left. When the centre is past an edge, the clamped
    // middle gives one of the two halves zero width.
    list.AddRectFilledMultiColor({left, r.top}, {middle, r.bottom}, clear, bright, bright, clear);
    list.AddRectFilledMultiColor({middle, r.top}, {right, r.bottom}, bright, clear, clear, bright);
}

// Lines that fit the width, broken at spaces (a word longer than the width gets its own line).
std::vector<std::string> Wrap(ImFont& font, float pixels, const std::string& text, float width) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Less-or-equal lets an empty last paragraph through: a text ending in a line break gets a
    // final empty line, and blank lines between paragraphs keep their height.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string line;
        size_t at = 0;
        while (at <= paragraph.size()) {
            size_t space = paragraph.find(' ', at);
            std::string word =
                paragraph.substr(at, space == std::string::npos ? std::string::npos : space - at);
            std::string candidate = line.empty() ? word : line + " " + word;
            // The test for an empty line accepts the first word whatever its width; without it, an
            // overlong word would push an empty line ahead of itself.
            if (!line.empty() && font.CalcTextSizeA(pixels, 1e9f, 0, candidate.c_str()).x > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            if (space == std::string::npos)
                break;
            at = space + 1;
        }
        lines.push_back(line);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

// Gives the widget's rectangle with the origin at the top left and y growing downwards, as ImGui
// expects.
ScreenRect ScreenRectOf(const engine::RectTransform& layout, Vector2 screen) {
    engine::Rect rect = layout.CanvasRect(screen);
    const auto* canvas = layout.gameObject()->GetComponentInParent<engine::Canvas>();
    // Layout y grows upwards, so top and bottom swap. On a screen 600 high, a rectangle from y 100
    // to 150 gets top 450 and bottom 500.
    if (canvas == nullptr)
        return {rect.min.x, screen.y - rect.max.y, rect.max.x, screen.y - rect.min.y};
    Vector2 topLeft = canvas->ToScreenPoint({rect.min.x, rect.max.y}, screen);
    Vector2 bottomRight = canvas->ToScreenPoint({rect.max.x, rect.min.y}, screen);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

namespace {

// Adds an object's own components before its children's, so children are painted over their
// parent. An inactive object ends the walk for its whole subtree, while one without a layout adds
// nothing itself but still has its children visited.
void Visit(const engine::GameObject& object, Vector2 screen, const engine::Button* pressedButton,
           std::vector<WidgetDraw>& out) {
    if (!object.activeInHierarchy())
        return;
    if (const auto* layout = object.GetComponent<engine::RectTransform>()) {
        const auto* canvas = object.GetComponentInParent<engine::Canvas>();
        // Needed only for text, whose font size is set in canvas units; the rectangle is in pixels
        // already.
        float scale = canvas != nullptr ? canvas->ScaleFactor(screen) : 1.0f;
        WidgetDraw base;
        base.rect = ScreenRectOf(*layout, screen);
        const auto* button = object.GetComponent<engine::Button>();
        for (const auto& component : object.Components()) {
            // Every component starts from a fresh copy that holds only the shared rectangle, so
            // nothing set for one leaks into the next.
            WidgetDraw draw = base;
            if (const auto* image = dynamic_cast<const engine::Image*>(component.get())) {
                if (!image->enabled())
                    continue;
                draw.kind = WidgetDraw::Kind::Image;
                draw.color = image->color;
                draw.sprite = image->ShownSprite();
                draw.filled = image->type == engine::Image::Type::Filled;
                draw.fill = image->fillAmount;
                // A button has no record of its own here; its state shows on the images of the
                // same object, which turn grey when it is off and darker while it is pressed.
                if (button != nullptr) {
                    draw.interactable = button->interactable && button->enabled();
                    if (button == pressedButton)
                        draw.color = Shade(draw.color, 0.72f);
                }
            } else if (const auto* text = dynamic_cast<const engine::Text*>(component.get())) {
                if (!text->enabled() || text->text.empty())
                    continue;
                draw.kind = WidgetDraw::Kind::Text;
                draw.color = text->color;
                draw.text = text->text;
                draw.fontPixels = static_cast<float>(text->fontSize) * scale;
                draw.alignment = text->alignment;
                draw.bold = text->bold;
            } else if (const auto* slider = dynamic_cast<const engine::Slider*>(component.get())) {
                draw.kind = WidgetDraw::Kind::Slider;
                draw.value = slider->NormalizedValue();
                draw.interactable = slider->interactable;
            } else if (const auto* toggle = dynamic_cast<const engine::Toggle*>(component.get())) {
                draw.kind = WidgetDraw::Kind::Toggle;
                draw.on = toggle->isOn();
                draw.interactable = toggle->interactable;
            } else if (const auto* shine =
                           dynamic_cast<const platform::ui_effects::ShineEffect*>(component.get())) {
                if (!shine->Visible())
                    continue;
                draw.kind = WidgetDraw::Kind::Shine;
                draw.color = shine->color;
                draw.value = shine->Position();
                draw.bandWidth = shine->width;
            } else if (const auto* field = dynamic_cast<const engine::InputField*>(component.get())) {
                draw.kind = WidgetDraw::Kind::InputField;
                draw.text = field->text();
                // Already in pixels, since the rectangle is: a field 40 high gets text of 22,
                // without the canvas scale.
                draw.fontPixels = 0.55f * base.rect.Height();
                draw.interactable = field->interactable;
                draw.focused = engine::UserInterface::FocusedField() == field;
            } else {
                continue;
            }
            out.push_back(std::move(draw));
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        Visit(*object.Child(i), screen, pressedButton, out);
}

}  // namespace

std::vector<WidgetDraw> CollectWidgets(Vector2 screen, const engine::GameObject* pressed,
                                       const engine::GameObject* focused) {
    std::vector<engine::Canvas*> canvases;
    for (engine::Canvas* canvas : engine::GameObject::FindObjectsOfType<engine::Canvas>()) {
        if (canvas->IsActiveAndEnabled() &&
            canvas->gameObject()->GetComponentInParent<engine::Canvas>() == canvas)
            canvases.push_back(canvas);
    }
    // A lower sortingOrder is painted first and so ends up underneath. The stable sort keeps
    // canvases of equal order as they were found.
    std::stable_sort(canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    // The press may have landed on something inside the button, such as its label, so the button
    // is looked up through the parents.
    const engine::Button* pressedButton =
        pressed != nullptr ? pressed->GetComponentInParent<engine::Button>() : nullptr;
    std::vector<WidgetDraw> draws;
    for (engine::Canvas* canvas : canvases)
        Visit(*canvas->gameObject(), screen, pressedButton, draws);
    // The rim is added after all canvases so that nothing covers it, and only for an object that
    // is active and has a layout.
    const auto* focusLayout = focused != nullptr ? focused->GetComponent<engine::RectTransform>() : nullptr;
    if (focusLayout != nullptr && focused->activeInHierarchy()) {
        WidgetDraw focus;
        focus.kind = WidgetDraw::Kind::Focus;
        focus.rect = ScreenRectOf(*focusLayout, screen);
        draws.push_back(std::move(focus));
    }
    return draws;
}

// True when one widget alone covers every pixel; several that cover the screen together do not
// count. Its place in the list does not matter, because whatever is painted over it cannot uncover
// what lies beneath.
bool HidesTheScreen(const std::vector<WidgetDraw>& draws, Vector2 screen) {
    return std::any_of(draws.begin(), draws.end(), [&](const WidgetDraw& draw) {
        // What PaintImage draws as one plain rectangle, at the alpha it paints with.
        const bool plainRectangle = draw.kind == WidgetDraw::Kind::Image && draw.sprite.empty() &&
                                    draw.interactable && (!draw.filled || draw.fill >= 1.0f);
        // Tested on the packed byte, so rounding counts as it does on screen: an alpha of 0.999
        // packs to 255 and passes, 0.997 packs to 254 and does not.
        const bool opaque = (Col(draw.color) >> IM_COL32_A_SHIFT) == 0xFF;
        const ScreenRect& r = draw.rect;
        return plainRectangle && opaque && r.left <= 0 && r.top <= 0 && r.right >= screen.x &&
               r.bottom >= screen.y;
    });
}

// Picks the first font at least as large as asked, because shrinking glyphs looks better than
// enlarging them. bySize must run from small to large: with 16, 32 and 64, a request for 20 gets
// 32, and one for 80 gets the 64, enlarged. With no fonts loaded, ImGui's current one is used.
ImFont* UiFonts::For(float pixels) const {
    if (bySize.empty())
        return ImGui::GetFont();
    for (ImFont* font : bySize) {
        if (font->FontSize >= pixels)
            return font;
    }
    return bySize.back();
}

void PaintText(ImDrawList& list, const UiFonts& fonts, const ScreenRect& rect, const std::string& text,
               float pixels, engine::TextAlignment alignment, Color color, bool bold) {
    if (text.empty() || pixels < 1.0f || color.a <= 0.0f)
        return;
    float width = std::max(rect.Width(), 1.0f);
    std::vector<std::string> lines;
    float size = pixels;
    ImFont* font = nullptr;
    // Text that stacks too high is shrunk by 12% a step and wrapped again each time, since smaller
    // letters fit more words on a line. Two lines of 40 in a height of 72 need 80, over the 75.6
    // allowed; at 35.2 they need 70.4 and fit.
    for (int attempt = 0; attempt < 6; ++attempt) {
        font = fonts.For(size);
        lines = Wrap(*font, size, text, width);
        if (static_cast<float>(lines.size()) * size <= rect.Height() * 1.05f || size <= pixels * 0.5f)
            break;
        size *= 0.88f;
    }
    // The block is centred vertically, so text that is still too tall spills evenly over the top
    // and bottom.
    float y = (rect.top + rect.bottom) * 0.5f - static_cast<float>(lines.size()) * size * 0.5f;
    // Light text gets a faint shadow so it stays readable over the bright sky.
    bool shadow = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b > 0.6f;
    // Grows with the text, from at least one pixel: 2 pixels at size 44. It sets the shadow's
    // shift and, at 70%, that of the second copy that thickens bold text.
    float offset = std::max(1.0f, size / 22.0f);
    for (const std::string& line : lines) {
        float lineWidth = font->CalcTextSizeA(size, 1e9f, 0, line.c_str()).x;
        float x = alignment == engine::TextAlignment::Left    ? rect.left
                  : alignment == engine::TextAlignment::Right ? rect.right - lineWidth
                                                              : (rect.left + rect.right - lineWidth) * 0.5f;
        if (shadow)
            list.AddText(font, size, {x + offset, y + offset},
                         IM_COL32(0, 0, 0, static_cast<int>(110 * color.a)), line.c_str());
        list.AddText(font, size, {x, y}, Col(color), line.c_str());
        if (bold)
            list.AddText(font, size, {x + offset * 0.7f, y}, Col(color), line.c_str());
        y += size;
    }
}

// Paints strictly in list order, later records over earlier ones, so a list from CollectWidgets
// must not be reordered on the way.
void PaintWidgets(const std::vector<WidgetDraw>& draws, ImDrawList& list, const UiFonts& fonts) {
    for (const WidgetDraw& draw : draws) {
        switch (draw.kind) {
            case WidgetDraw::Kind::Image:
                PaintImage(list, draw);
                break;
            case WidgetDraw::Kind::Text:
                PaintText(list, fonts, draw.rect, draw.text, draw.fontPixels, draw.alignment, draw.color,
                          draw.bold);
                break;
            case WidgetDraw::Kind::Slider:
                PaintSlider(list, draw);
                break;
            case WidgetDraw::Kind::Toggle:
                PaintToggle(list, draw);
                break;
            case WidgetDraw::Kind::InputField:
                PaintField(list, draw, fonts);
                break;
            case WidgetDraw::Kind::Focus:
                PaintFocus(list, draw);
                break;
            case WidgetDraw::Kind::Shine:
                PaintShine(list, draw);
                break;
        }
    }
}

}  // namespace window
