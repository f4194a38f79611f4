// The keyboard and gamepad half of UserInterface: the layer the arrows move through, its focus, and
// using the focused widget.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/objects/ClassWide.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Navigable.h"
#include "engine/ui/UserInterface.h"

namespace engine {
namespace {

// The navigables that are shown now, so that finding the layer walks no scene tree: the window asks
// every frame, also while driving with no layer shown.
ClassWide<std::vector<Ref<Navigable>>> shownLayers;

// A slider moves by this share of its range per arrow press.
constexpr float kSliderStep = 0.1f;
// Off-axis distance counts this much more than distance along the arrow, so the arrow keeps to a
// row or a column rather than jumping to a nearer widget beside it.
constexpr float kAcrossWeight = 2.0f;
// Centres closer than this along the arrow are on the same row or column, not beyond it.
constexpr float kSameLine = 0.5f;

// Sibling indices from the root down: two paths compare in scene order (depth first).
std::vector<size_t> ScenePath(const GameObject& object) {
    std::vector<size_t> path;
    for (const GameObject* up = &object; up != nullptr; up = up->Parent())
        path.push_back(up->SiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

int SortingOrder(const GameObject& object) {
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    return canvas != nullptr ? canvas->sortingOrder : 0;
}

Navigable* TopLayer() {
    std::vector<Ref<Navigable>>& layers = shownLayers.Value();
    std::erase_if(layers, [](const Ref<Navigable>& layer) { return !layer || !layer->IsActiveAndEnabled(); });
    Navigable* top = nullptr;
    for (const Ref<Navigable>& layer : layers) {
        if (top == nullptr)
            top = layer.Get();
        int order = SortingOrder(*layer->gameObject()), topOrder = SortingOrder(*top->gameObject());
        if (order > topOrder ||
            (order == topOrder && ScenePath(*layer->gameObject()) > ScenePath(*top->gameObject())))
            top = layer.Get();
    }
    return top;
}

template <class Widget>
Widget* Usable(const GameObject& object) {
    Widget* widget = object.GetComponent<Widget>();
    return widget != nullptr && widget->interactable && widget->IsActiveAndEnabled() ? widget : nullptr;
}

bool TakesInput(const GameObject& object) {
    return Usable<Button>(object) != nullptr || Usable<Toggle>(object) != nullptr ||
           Usable<Slider>(object) != nullptr || Usable<InputField>(object) != nullptr;
}

// The screen the canvases are shown on; before a front end says, the widget's canvas as designed.
Vector2 ScreenFor(const GameObject& object) {
    Vector2 screen = Canvas::ScreenSize();
    if (screen.x > 0 && screen.y > 0)
        return screen;
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    return canvas != nullptr ? canvas->referenceResolution : Vector2{1280, 720};
}

// The widget's centre in screen units, y downwards.
Vector2 CentreOnScreen(const GameObject& object, Vector2 screen) {
    Vector2 centre = object.GetComponent<RectTransform>()->CanvasRect(screen).Center();
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    return canvas != nullptr ? canvas->ToScreenPoint(centre, screen) : Vector2{centre.x, screen.y - centre.y};
}

bool Reachable(const GameObject& object) {
    if (!object.activeInHierarchy() || object.GetComponent<RectTransform>() == nullptr ||
        !UserInterface::TakesTaps(object) || !TakesInput(object))
        return false;
    Vector2 screen = ScreenFor(object);
    GameObject* hit = UserInterface::HitTest(CentreOnScreen(object, screen), screen);
    return hit != nullptr && hit->IsChildOf(object);
}

void CollectReachable(GameObject& object, std::vector<GameObject*>& found) {
    if (!object.activeInHierarchy())
        return;
    if (Reachable(object))
        found.push_back(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i)
        CollectReachable(*object.Child(i), found);
}

std::vector<GameObject*> ReachableIn(GameObject& layer) {
    std::vector<GameObject*> found;
    CollectReachable(layer, found);
    return found;
}

// Screen directions, y downwards.
Vector2 DirectionOf(Key key) {
    switch (key) {
        case Key::Up:
            return {0, -1};
        case Key::Down:
            return {0, 1};
        case Key::Left:
            return {-1, 0};
        default:
            return {1, 0};
    }
}

// Widgets within 45 degrees of the arrow come first, so Down from a button goes to the row below
// rather than to a nearer one beside it; only when there is none does a wider angle count. Ties go to
// the earlier widget in scene order.
GameObject* Nearest(GameObject& layer, const GameObject& from, Vector2 direction) {
    Vector2 screen = ScreenFor(from);
    Vector2 origin = CentreOnScreen(from, screen);
    GameObject* nearest = nullptr;
    std::pair<bool, float> best{true, std::numeric_limits<float>::infinity()};
    for (GameObject* candidate : ReachableIn(layer)) {
        Vector2 offset = CentreOnScreen(*candidate, screen) - origin;
        float along = offset.x * direction.x + offset.y * direction.y;
        float across = std::abs(offset.x * direction.y - offset.y * direction.x);
        if (candidate == &from || along <= kSameLine)
            continue;
        std::pair<bool, float> score{across > along, along + kAcrossWeight * across};
        if (score < best) {
            best = score;
            nearest = candidate;
        }
    }
    return nearest;
}

bool StepSlider(const GameObject& object, Key key) {
    Slider* slider = Usable<Slider>(object);
    if (slider == nullptr || (key != Key::Left && key != Key::Right))
        return false;
    float step = (slider->maxValue - slider->minValue) * kSliderStep;
    slider->SetValue(slider->value() + (key == Key::Right ? step : -step));
    return true;
}

// As a tap on it would: the same checks, the same widget answers.
void Activate(GameObject& object) {
    if (object.GetComponent<Button>() != nullptr) {
        UserInterface::Tap(object);
    } else if (Toggle* toggle = Usable<Toggle>(object)) {
        toggle->SetIsOn(!toggle->isOn());
    } else if (InputField* field = Usable<InputField>(object)) {
        UserInterface::Focus(*field);
    }
}

GameObject* StartingFocus(const Navigable& layer) {
    for (const Ref<GameObject>& widget : layer.firstFocus) {
        if (widget && widget->IsChildOf(*layer.gameObject()) && Reachable(*widget))
            return widget.Get();
    }
    std::vector<GameObject*> reachable = ReachableIn(*layer.gameObject());
    return reachable.empty() ? nullptr : reachable.front();
}

bool IsNavigationKey(Key key) {
    return key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right || key == Key::Enter;
}

}  // namespace

void Navigable::OnEnable() {
    focused_.Reset();
    shownLayers->push_back(Ref<Navigable>(this));
}

void Navigable::OnDisable() {
    focused_.Reset();
    std::erase(shownLayers.Value(), Ref<Navigable>(this));
}

GameObject* UserInterface::NavigationLayer() {
    Navigable* layer = TopLayer();
    return layer != nullptr ? layer->gameObject() : nullptr;
}

GameObject* UserInterface::NavigationFocus() {
    Navigable* layer = TopLayer();
    if (layer == nullptr)
        return nullptr;
    GameObject* focused = layer->focused_.Get();
    if (focused == nullptr || !focused->IsChildOf(*layer->gameObject()) || !Reachable(*focused))
        layer->focused_ = StartingFocus(*layer);
    return layer->focused_.Get();
}

bool UserInterface::Navigate(Key key) {
    if (!IsNavigationKey(key))
        return false;
    Navigable* layer = TopLayer();
    if (layer == nullptr)
        return false;
    GameObject* focused = NavigationFocus();
    if (focused == nullptr || StepSlider(*focused, key))
        return true;
    if (key == Key::Enter) {
        Activate(*focused);
    } else if (GameObject* next = Nearest(*layer->gameObject(), *focused, DirectionOf(key))) {
        layer->focused_ = next;
    }
    return true;
}

}  // namespace engine
