#pragma once

#include <algorithm>
#include <cmath>

#include "engine/objects/GameObject.h"
#include "engine/ui/Widgets.h"

// Rectangles of the scenes' widgets, as the layout tests compare them.
namespace widget_geometry {

inline constexpr float kSlack = 0.5f;

inline engine::Rect RectOf(const engine::GameObject& object, engine::Vector2 screen) {
    return object.GetComponent<engine::RectTransform>()->CanvasRect(screen);
}

inline bool Covers(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kSlack &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kSlack;
}

// A dialog is a widget with an opaque card of its own.
inline bool IsDialog(const engine::GameObject& object) {
    return object.FindChild("Card") != nullptr;
}

// Where a label's letters go: lines of its font's height, about 0.62 em a letter, broken to its width as
// the painter breaks them, placed in its rectangle as the painter places them.
inline engine::Rect LettersOf(const engine::Text& text, engine::Vector2 screen) {
    const engine::Rect box = RectOf(*text.gameObject(), screen);
    const float size = static_cast<float>(text.fontSize);
    const float oneLine = 0.62f * size * static_cast<float>(text.text.size());
    const float width = std::min(box.Size().x, oneLine);
    const float height = size * std::max(1.0f, std::ceil(oneLine / std::max(box.Size().x, 1.0f)));
    const float left = text.alignment == engine::TextAlignment::Left    ? box.min.x
                       : text.alignment == engine::TextAlignment::Right ? box.max.x - width
                                                                        : box.Center().x - width / 2;
    return {{left, box.Center().y - height / 2}, {left + width, box.Center().y + height / 2}};
}

}  // namespace widget_geometry
