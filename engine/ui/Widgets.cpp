#include "engine/ui/Widgets.h"

#include "engine/objects/GameObject.h"

namespace engine {

Rect RectTransform::CanvasRect() const {
    Rect parent;
    GameObject* up = gameObject()->Parent();
    const RectTransform* parentRect = up != nullptr ? up->GetComponent<RectTransform>() : nullptr;
    if (parentRect != nullptr && gameObject()->GetComponent<Canvas>() == nullptr) {
        parent = parentRect->CanvasRect();
    } else {
        const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
        parent = {{0, 0}, canvas != nullptr ? canvas->referenceResolution : Vector2{1280, 720}};
    }
    Vector2 size = parent.Size();
    Vector2 anchorLow{parent.min.x + size.x * anchorMin.x, parent.min.y + size.y * anchorMin.y};
    Vector2 anchorHigh{parent.min.x + size.x * anchorMax.x, parent.min.y + size.y * anchorMax.y};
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
    if (value_ != before)
        onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    if (!std::isfinite(value))
        return;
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
    if (text == text_)
        return;
    text_ = std::move(text);
    onValueChanged.Invoke(text_);
}

}  // namespace engine
