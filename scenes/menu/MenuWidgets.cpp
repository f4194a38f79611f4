/*
 * Builds the shared frames of the menu: a panel with its heading, a shaded overlay with a box, and
 * a back button. They place the widgets, and callers supply the content and the actions.
 */
#include "scenes/menu/MenuWidgets.h"

#include "engine/ui/Navigable.h"

namespace scenes::menu {

using engine::GameObject;

GameObject* MenuPanel(std::string name, GameObject* canvas, std::string heading, bool shown) {
    GameObject* panel = ui::BelowBannerStrip(std::move(name), canvas);
    panel->SetActive(shown);
    engine::Text* title =
        ui::Label("Heading", panel, {ui::kTop, {0, -10}, {900, 70}}, std::move(heading), 52);
    title->bold = true;
    title->color = ui::kTitleColour;
    // Under the header, which leaves the banner strip in portrait.
    ui::InPortrait(title->gameObject(), {ui::kTop, {0, -100}, {ui::kPortraitReference.x - 40, 70}});
    return panel;
}

GameObject* Overlay(std::string name, GameObject* canvas, std::string title, engine::Vector2 size,
                    bool shown) {
    GameObject* shade = ui::FullScreen(std::move(name), canvas, shown);
    ui::Backdrop(*shade, ui::kDimColour);
    // Gives the overlay focus handling of its own, apart from the canvas's.
    shade->AddComponent<engine::Navigable>();
    GameObject* box = ui::Dialog("Box", shade, std::move(title), size, ui::Shade::None);
    // The box is switched on here for good, so the shade's active state alone decides whether the
    // overlay shows.
    box->SetActive(true);
    return box;
}

void BackButton(GameObject* panel, std::function<void()> onClick) {
    ui::ButtonWidget("BackButton", panel, {ui::kBottomLeft, {30, 30}, {180, 76}}, "BACK", std::move(onClick),
                     ui::kQuietButtonColour);
}

}  // namespace scenes::menu
