#include "engine/ui/UserInterface.h"

#include <algorithm>

#include "engine/objects/ClassWide.h"
#include "engine/objects/GameObject.h"
#include "engine/scenes/Scene.h"

namespace engine {
namespace {

ClassWide<Ref<GameObject>> pressedObject;
ClassWide<Vector2> lastPointer;

bool TakesTaps(const GameObject& object) {
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->raycastTarget && graphic->enabled())
            return true;
    }
    return false;
}

void Collect(GameObject& object, Vector2 point, GameObject*& top) {
    if (!object.activeInHierarchy())
        return;
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        if (TakesTaps(object) && rect->CanvasRect().Contains(point))
            top = &object;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i)
        Collect(*object.Child(i), point, top);
}

template <class Call>
void ToHandlers(GameObject* object, Call call) {
    for (; object != nullptr; object = object->Parent()) {
        bool handled = false;
        for (const auto& component : object->Components()) {
            if (auto* handler = dynamic_cast<PointerHandler*>(component.get())) {
                call(*handler);
                handled = true;
            }
        }
        if (handled)
            return;
    }
}

}  // namespace

UserInterface::TapResult UserInterface::Tap(GameObject& object) {
    if (!object.activeInHierarchy())
        return {false, object.name() + " is not active"};
    Button* button = object.GetComponent<Button>();
    if (button == nullptr)
        return {false, object.name() + " has no button"};
    if (!button->interactable || !button->enabled())
        return {false, object.name() + " is not interactable"};
    if (!TakesTaps(object))
        return {false, object.name() + " has no image that takes taps"};
    button->Click();
    return {true, {}};
}

Vector2 UserInterface::ToCanvas(const GameObject& object, Vector2 screenPoint, Vector2 screenSize) {
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    Vector2 reference = canvas != nullptr ? canvas->referenceResolution : Vector2{1280, 720};
    if (screenSize.x <= 0 || screenSize.y <= 0)
        return {};
    return {screenPoint.x * reference.x / screenSize.x,
            (screenSize.y - screenPoint.y) * reference.y / screenSize.y};
}

GameObject* UserInterface::HitTest(Vector2 screenPoint, Vector2 screenSize) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : GameObject::FindObjectsOfType<Canvas>()) {
        if (canvas->IsActiveAndEnabled() && canvas->gameObject()->GetComponentInParent<Canvas>() == canvas) {
            canvases.push_back(canvas);
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    GameObject* top = nullptr;
    for (Canvas* canvas : canvases) {
        GameObject* overCanvas = nullptr;
        Collect(*canvas->gameObject(), ToCanvas(*canvas->gameObject(), screenPoint, screenSize), overCanvas);
        if (overCanvas != nullptr)
            top = overCanvas;
    }
    return top;
}

void UserInterface::PointerDown(Vector2 screenPoint, Vector2 screenSize) {
    GameObject* hit = HitTest(screenPoint, screenSize);
    pressedObject = Ref<GameObject>(hit);
    lastPointer = screenPoint;
    if (hit == nullptr)
        return;
    PointerEvent event{ToCanvas(*hit, screenPoint, screenSize), {}, 0};
    ToHandlers(hit, [&](PointerHandler& handler) { handler.OnPointerDown(event); });
}

void UserInterface::PointerMove(Vector2 screenPoint, Vector2 screenSize) {
    Vector2 previous = lastPointer;
    lastPointer = screenPoint;
    GameObject* pressed = pressedObject.Value().Get();
    if (pressed == nullptr)
        return;
    PointerEvent event{ToCanvas(*pressed, screenPoint, screenSize),
                       ToCanvas(*pressed, screenPoint, screenSize) - ToCanvas(*pressed, previous, screenSize),
                       0};
    ToHandlers(pressed, [&](PointerHandler& handler) { handler.OnDrag(event); });
}

void UserInterface::PointerUp(Vector2 screenPoint, Vector2 screenSize) {
    GameObject* pressed = pressedObject.Value().Get();
    pressedObject = Ref<GameObject>();
    if (pressed == nullptr)
        return;
    PointerEvent event{ToCanvas(*pressed, screenPoint, screenSize), {}, 0};
    Ref<GameObject> keep(pressed);
    ToHandlers(pressed, [&](PointerHandler& handler) { handler.OnPointerUp(event); });
    if (!keep)
        return;
    GameObject* released = HitTest(screenPoint, screenSize);
    if (released == nullptr || (!released->IsChildOf(*pressed) && !pressed->IsChildOf(*released)))
        return;
    // The click goes to the nearest button at or above the widget that was pressed.
    if (Button* button = pressed->GetComponentInParent<Button>())
        button->Click();
}

}  // namespace engine
