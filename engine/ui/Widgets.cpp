/*
 * Lays out rectangles on canvases and changes widget values, reporting each change through an
 * event. A canvas derives one scale from the screen size, and its own size and both point
 * conversions follow from it; a RectTransform starts from that size and resolves its anchors
 * through its parents. The screen size is shared by all canvases. The value setters store first
 * and notify only on a real change, so a listener reads the new value.
 */
#include "engine/ui/Widgets.h"

#include <cmath>

#include "engine/objects/ClassWide.h"
#include "engine/objects/GameObject.h"

namespace engine {
namespace {

ClassWide<Vector2> screenSize;

// What passes can be divided by and given to log2.
bool Usable(Vector2 size) {
    return std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0;
}

}  // namespace

Vector2 Canvas::Reference(Vector2 screen) const {
    // A square screen counts as landscape.
    const bool portrait = Usable(screen) && screen.y > screen.x;
    return portrait && Usable(portraitReferenceResolution) ? portraitReferenceResolution
                                                           : referenceResolution;
}

float Canvas::ScaleFactor(Vector2 screen) const {
    const Vector2 reference = Reference(screen);
    if (!Usable(screen) || !Usable(reference))
        return 1.0f;
    float byWidth = screen.x / reference.x;
    float byHeight = screen.y / reference.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            // The canvas is never smaller than its reference: 1920x720 against 1280x720 gives
            // ratios 1.5 and 1, so scale 1. Shrink would take 1.5, for a canvas of 1280x480.
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending the logarithms keeps a 2x-wide and a 2x-tall screen symmetric around the match point.
    float match = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
    // Match 0 follows the width and 1 the height. Ratios 4 and 1 at 0.5 give scale 2, not the
    // average 2.5.
    return std::exp2(std::lerp(std::log2(byWidth), std::log2(byHeight), match));
}

Vector2 Canvas::Size(Vector2 screen) const {
    if (!Usable(screen))
        return referenceResolution;
    float scale = ScaleFactor(screen);
    return {screen.x / scale, screen.y / scale};
}

Vector2 Canvas::ToCanvasPoint(Vector2 screenPoint, Vector2 screen) const {
    Vector2 size = Size(screen);
    float scale = ScaleFactor(screen);
    // Canvas y runs upwards: with a screen 1440 high at scale 2, screen y 200 becomes 720 - 100 =
    // 620.
    return {screenPoint.x / scale, size.y - screenPoint.y / scale};
}

Vector2 Canvas::ToScreenPoint(Vector2 canvasPoint, Vector2 screen) const {
    Vector2 size = Size(screen);
    float scale = ScaleFactor(screen);
    return {canvasPoint.x * scale, (size.y - canvasPoint.y) * scale};
}

void Canvas::SetScreenSize(Vector2 size) {
    screenSize = Usable(size) ? size : Vector2{};
}

Vector2 Canvas::ScreenSize() {
    return screenSize;
}

Rect RectTransform::CanvasRect() const {
    return CanvasRect(Canvas::ScreenSize());
}

Rect RectTransform::CanvasRect(Vector2 screen) const {
    Rect parent;
    GameObject* up = gameObject()->Parent();
    const RectTransform* parentRect = up != nullptr ? up->GetComponent<RectTransform>() : nullptr;
    // Otherwise the rectangle is placed in the whole canvas, whatever its parent's size.
    if (parentRect != nullptr && !coversCanvas && gameObject()->GetComponent<Canvas>() == nullptr) {
        parent = parentRect->CanvasRect(screen);
    } else {
        const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
        parent = {{0, 0}, canvas != nullptr ? canvas->Size(screen) : Vector2{1280, 720}};
    }
    const bool portraitShown = portrait.has_value() && Usable(screen) && screen.y > screen.x;
    const Layout layout =
        portraitShown ? *portrait : Layout{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
    // These names hide the members, so the lines below read the chosen layout.
    const auto& [anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta] = layout;
    Vector2 size = parent.Size();
    Vector2 anchorLow{parent.min.x + size.x * anchorMin.x, parent.min.y + size.y * anchorMin.y};
    Vector2 anchorHigh{parent.min.x + size.x * anchorMax.x, parent.min.y + size.y * anchorMax.y};
    // In a parent 400 wide starting at 0, anchors 0.25 and 0.75 with sizeDelta -20 give a width of
    // 180. Pivot 0.5 and anchoredPosition 10 put the pivot at 210 and the left edge at 120.
    Vector2 own = anchorHigh - anchorLow + sizeDelta;
    Vector2 pivotAt{anchorLow.x + (anchorHigh.x - anchorLow.x) * pivot.x + anchoredPosition.x,
                    anchorLow.y + (anchorHigh.y - anchorLow.y) * pivot.y + anchoredPosition.y};
    Vector2 low{pivotAt.x - own.x * pivot.x, pivotAt.y - own.y * pivot.y};
    return {low, low + own};
}

bool Button::Click() {
    if (!interactable || !IsActiveAndEnabled())
        return false;
    onClick.Invoke();
    return true;
}

void Slider::SetValue(float value) {
    float before = value_;
    SetValueWithoutNotify(value);
    // Compared after clamping, so pushing against an end already reached reports nothing.
    if (value_ != before)
        onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    if (!std::isfinite(value))
        return;
    // The bounds are sorted because clamp needs them in order and minValue may be the larger.
    value_ = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

float Slider::NormalizedValue() const {
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on)
        return;
    isOn_ = on;
    onValueChanged.Invoke(isOn_);
}

namespace {
// Byte length of the first `limit` UTF-8 characters.
size_t Utf8Prefix(const std::string& text, size_t limit) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character; the others start one. Cutting "aéb" to
        // 2 characters gives 3 bytes.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (characters == limit)
                return i;
            ++characters;
        }
    }
    return text.size();
}
}  // namespace

void InputField::SetText(std::string text) {
    if (characterLimit > 0)
        text.resize(Utf8Prefix(text, static_cast<size_t>(characterLimit)));
    // Compared after the cut, so adding to a full field reports nothing.
    if (text == text_)
        return;
    text_ = std::move(text);
    onValueChanged.Invoke(text_);
}

}  // namespace engine
