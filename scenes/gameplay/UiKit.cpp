#include "scenes/gameplay/UiKit.h"

namespace scenes::ui {

using engine::GameObject;

GameObject* Canvas(std::string name, int sortingOrder) {
    GameObject* object = GameObject::Create(std::move(name));
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    // The interface is laid out for a 1280x720 landscape screen: expanding keeps all of that area in
    // view on any window, a portrait phone gets extra room above and below instead of squeezed widgets.
    canvas->screenMatchMode = engine::Canvas::ScreenMatchMode::Expand;
    canvas->portraitReferenceResolution = kPortraitReference;
    object->AddComponent<engine::RectTransform>()->Stretch();
    return object;
}

GameObject* BannerStrip(GameObject* canvas) {
    GameObject* strip = GameObject::Create(kBannerStripName, canvas);
    auto* rect = strip->AddComponent<engine::RectTransform>();
    // The anchors span the top edge, so a width delta of 0 means the full canvas width. With the
    // pivot on that edge, the height extends downward only.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, kBannerStripHeight};
    return strip;
}

GameObject* BelowBannerStrip(std::string name, GameObject* canvas) {
    GameObject* area = FullScreen(std::move(name), canvas);
    auto* rect = area->GetComponent<engine::RectTransform>();
    // Shrinking by 100 about the centre takes 50 off each end, and moving down by 50 puts the
    // whole cut at the top. On a 720-unit canvas the area is 620 high and still touches the bottom
    // edge.
    rect->sizeDelta = {0, -kBannerStripHeight};
    rect->anchoredPosition = {0, -kBannerStripHeight / 2};
    return area;
}

GameObject* Widget(std::string name, GameObject* parent, const Place& place, bool shown) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    // Anchor and pivot are the same point, so an offset is measured from matching corners or
    // edges. At kTopRight, an offset of {-24, -24} leaves the widget's top right corner 24 units
    // inside the parent's.
    rect->anchorMin = rect->anchorMax = rect->pivot = place.anchor;
    rect->anchoredPosition = place.offset;
    rect->sizeDelta = place.size;
    object->SetActive(shown);
    return object;
}

void InPortrait(GameObject* widget, const Place& place) {
    widget->GetComponent<engine::RectTransform>()->portrait =
        engine::RectTransform::Layout{place.anchor, place.anchor, place.anchor, place.offset, place.size};
}

GameObject* FullScreen(std::string name, GameObject* parent, bool shown) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->AddComponent<engine::RectTransform>()->Stretch();
    object->SetActive(shown);
    return object;
}

engine::Image* Backdrop(GameObject& object, engine::Color colour, bool takesTaps, std::string sprite) {
    auto* image = object.AddComponent<engine::Image>();
    image->color = colour;
    image->raycastTarget = takesTaps;
    image->sprite = std::move(sprite);
    return image;
}

engine::Image* Icon(std::string name, GameObject* parent, const Place& place, std::string sprite,
                    engine::Color colour) {
    return Backdrop(*Widget(std::move(name), parent, place), colour, false, std::move(sprite));
}

engine::Text* Label(std::string name, GameObject* parent, const Place& place, std::string text, int fontSize,
                    bool shown) {
    auto* label = Widget(std::move(name), parent, place, shown)->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = kTextColour;
    // Labels sit on buttons; the tap belongs to the button.
    label->raycastTarget = false;
    return label;
}

GameObject* ButtonWidget(std::string name, GameObject* parent, const Place& place, std::string text,
                         std::function<void()> onClick, engine::Color colour) {
    // A thumb's width both ways even on a phone, whose shorter side is 720 canvas units.
    Place sized = place;
    sized.size = {std::max(place.size.x, kMinTouchUnits), std::max(place.size.y, kMinTouchUnits)};
    GameObject* object = Widget(std::move(name), parent, sized);
    Backdrop(*object, colour, true, kPanelSprite);
    object->AddComponent<engine::Button>()->onClick.AddListener(std::move(onClick));
    engine::Text* label = Label("Label", object, {kCentre, {0, 0}, place.size}, std::move(text), 26);
    label->bold = true;
    // Follows its button when the button is laid out differently in portrait.
    label->gameObject()->GetComponent<engine::RectTransform>()->Stretch();
    return object;
}

engine::Image* FilledBar(std::string name, GameObject* parent, const Place& place, engine::Color fill,
                         float amount) {
    GameObject* track = Widget(std::move(name), parent, place);
    Backdrop(*track, {0.05f, 0.05f, 0.08f, 0.85f}, false, kPanelSprite);
    GameObject* inside = FullScreen("Fill", track);
    auto* image = Backdrop(*inside, fill, false, kPanelSprite);
    // Progress shows through the fill amount while the rectangle keeps covering the whole track,
    // so callers change the returned image and not its size.
    image->type = engine::Image::Type::Filled;
    image->SetFillAmount(amount);
    return image;
}

GameObject* Dialog(std::string name, GameObject* parent, std::string title, engine::Vector2 size,
                   Shade shade) {
    GameObject* dialog = Widget(std::move(name), parent, {kCentre, {0, 0}, size}, false);
    // Children of the dialog draw after it, so the shade and the card are its first children.
    if (shade == Shade::Dims) {
        // The banner keeps its strip over a dialog as over play.
        GameObject* cover = BelowBannerStrip("Shade", dialog);
        cover->GetComponent<engine::RectTransform>()->coversCanvas = true;
        Backdrop(*cover, kDimColour);
    }
    Backdrop(*FullScreen("Card", dialog), kCardColour, true, kPanelSprite);
    engine::Text* heading = Label("Title", dialog, {kTop, {0, -20}, {size.x - 40, 60}}, std::move(title), 40);
    heading->bold = true;
    heading->color = kTitleColour;
    // A rule under the title, so the heading reads apart from the body.
    Icon("Rule", dialog, {kTop, {0, -86}, {size.x - 80, 4}}, {}, {1, 0.86f, 0.4f, 0.5f});
    // A portrait screen is narrower than a landscape one is tall.
    if (size.x > kPortraitDialogWidth)
        DialogInPortrait(dialog, {kPortraitDialogWidth, size.y});
    return dialog;
}

void DialogInPortrait(GameObject* dialog, engine::Vector2 size) {
    InPortrait(dialog, {kCentre, {0, 0}, size});
    InPortrait(dialog->FindChild("Title"), {kTop, {0, -20}, {size.x - 40, 60}});
    InPortrait(dialog->FindChild("Rule"), {kTop, {0, -86}, {size.x - 80, 4}});
}

LoadingScreen BuildLoadingScreen() {
    LoadingScreen parts;
    parts.screen = Canvas("LoadingScreen", 100);
    // Only the canvas is switched off. The parts added below keep their own active state, so
    // switching the canvas on is enough to show them together.
    parts.screen->SetActive(false);
    // Opaque and taking taps by default, so the interface behind is neither seen nor pressed
    // during a load.
    Backdrop(*FullScreen("Background", parts.screen), {0.05f, 0.07f, 0.12f, 1});
    parts.title = Label("Title", parts.screen, {kCentre, {0, 60}, {800, 80}}, "LOADING", 56);
    parts.title->bold = true;
    parts.bar = FilledBar("Bar", parts.screen, {kCentre, {0, -40}, {800, 30}}, kButtonColour);
    return parts;
}

}  // namespace scenes::ui
