#pragma once

#include <optional>
#include <string>

#include "engine/math/Math.h"
#include "engine/objects/Component.h"
#include "engine/ui/Event.h"

namespace engine {

struct Rect {
    Vector2 min, max;
    Vector2 Size() const { return max - min; }
    Vector2 Center() const { return (min + max) * 0.5f; }
    bool Contains(Vector2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

// Root of a widget tree. Widgets are laid out in canvas units, y upwards. The canvas is its reference
// resolution scaled to the screen by one factor, so widgets keep their aspect on any window: the factor
// matches the screen's width, its height, or a blend of the two; Expand picks the smaller factor (the
// whole reference area stays visible), Shrink the larger.
class Canvas : public Component {
  public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    Vector2 referenceResolution{1280, 720};
    // Used instead on a screen taller than wide, when set: a portrait screen then gets a canvas laid out
    // narrower and taller rather than the landscape one shrunk to its width.
    Vector2 portraitReferenceResolution{};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0: width, 1: height; between them a blend in log scale
    int sortingOrder = 0;

    // Screen units per canvas unit on a screen of this size (1 for an empty or unusable size).
    float ScaleFactor(Vector2 screen) const;
    // The reference resolution for a screen of this size.
    Vector2 Reference(Vector2 screen) const;
    // The canvas's own rectangle in canvas units on a screen of this size.
    Vector2 Size(Vector2 screen) const;
    // Screen points have y downwards, as windows report them.
    Vector2 ToCanvasPoint(Vector2 screenPoint, Vector2 screen) const;
    Vector2 ToScreenPoint(Vector2 canvasPoint, Vector2 screen) const;

    // The screen every canvas is shown on, in the units of pointer events. Until a front end or a
    // pointer call sets one, each canvas is exactly its reference resolution.
    static void SetScreenSize(Vector2 size);
    static Vector2 ScreenSize();
};

// Layout rectangle of a widget relative to its parent's rectangle (or its canvas).
class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};
    // Lays out over its whole canvas whatever its parent's rectangle: the shade behind a modal dialog,
    // which has to cover the screen yet show and hide with the dialog.
    bool coversCanvas = false;
    // Laid out so instead on a screen taller than wide, when set: a panel arranged for portrait rather
    // than its landscape arrangement squeezed.
    struct Layout {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    std::optional<Layout> portrait;

    // The rectangle in canvas units, on the current screen or on a screen of the given size.
    Rect CanvasRect() const;
    Rect CanvasRect(Vector2 screen) const;
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};

// Something drawn: takes taps when raycastTarget is set.
class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
};

enum class TextAlignment { Left, Center, Right };

class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 28;
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
};

class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };
    std::string sprite;          // name of a sprite the front end draws
    std::string overrideSprite;  // shown instead of sprite when set
    Type type = Type::Simple;
    float fillAmount = 1.0f;  // 0 to 1, for filled images (bars)

    const std::string& ShownSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }
    void SetFillAmount(float fill) { fillAmount = std::clamp(fill, 0.0f, 1.0f); }
};

class Button : public Component {
  public:
    bool interactable = true;
    Event<> onClick;
    // Runs the click listeners when the button can be clicked now.
    bool Click();
};

class Slider : public Component {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool interactable = true;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;

  private:
    float value_ = 0.0f;
};

class Toggle : public Component {
  public:
    bool interactable = true;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);

  private:
    bool isOn_ = false;
};

class InputField : public Component {
  public:
    int characterLimit = 0;  // 0: no limit
    bool interactable = true;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the character limit (in characters, not bytes), then reported when it changed.
    void SetText(std::string text);
    void EndEdit() { onEndEdit.Invoke(text_); }

  private:
    std::string text_;
};

struct PointerEvent {
    Vector2 position;  // canvas units
    Vector2 delta;
    int button = 0;
    int pointer = 0;  // the mouse, or a finger (UserInterface's pointer ids)
};

// Implemented by components that want raw pointer events on their widget (pedals, joysticks, drags).
// A widget is pressed by one pointer at a time; every event it gets until the release comes from that
// pointer, while other pointers press other widgets.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    // The pressing pointer slid off the widget, or back onto it, before its release.
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
};

}  // namespace engine
