#pragma once

#include <functional>
#include <string>

#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "game/menu/MainMenuController.h"
#include "scenes/gameplay/UiKit.h"

// Pieces the menu's panels share.
namespace scenes::menu {

inline constexpr engine::Color kLockedColour{0.02f, 0.03f, 0.06f, 0.72f};
inline constexpr engine::Color kCaptionColour{0.82f, 0.88f, 1, 1};

using MenuRef = engine::Ref<MainMenuController>;

// A button action that reaches the menu controller while it lives.
inline std::function<void()> OnMenu(MenuRef menu, std::function<void(MainMenuController&)> handler) {
    return [menu, handler = std::move(handler)] {
        if (menu)
            handler(*menu);
    };
}

// A panel of the menu under the banner strip, with its heading.
engine::GameObject* MenuPanel(std::string name, engine::GameObject* canvas, std::string heading, bool shown);

// A full-screen shade that keeps taps from the menu below, with a titled box in the middle; the shade is
// the named object, the box is returned.
engine::GameObject* Overlay(std::string name, engine::GameObject* canvas, std::string title,
                            engine::Vector2 size, bool shown = false);

// The round back button at the bottom left of a panel.
void BackButton(engine::GameObject* panel, std::function<void()> onClick);

}  // namespace scenes::menu
