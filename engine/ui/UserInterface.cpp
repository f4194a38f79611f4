/*
 * Turns presses, moves and releases given in screen points into handler calls, slider drags,
 * clicks, toggle flips and text focus. HitTest finds the topmost graphic, PointerDown records it
 * in `presses` under its pointer id, and PointerMove and PointerUp act on that record wherever the
 * pointer has gone since. Fingers sit on top of this: each has its own pointer id, and the one
 * down longest also drives the engine's pointer. Drag plays the same path from start to end, while
 * Tap goes straight to the click. Handlers may destroy widgets or end presses, so PointerDown and
 * PointerMove look the record up again after calling them.
 */
#include "engine/ui/UserInterface.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/binding/Binding.h"
#include "engine/input/Input.h"
#include "engine/objects/ClassWide.h"
#include "engine/objects/GameObject.h"
#include "engine/scenes/Scene.h"

namespace engine {
namespace {

// What a pointer holds between its press and its release.
struct Press {
    // The hit graphic itself, which may be a label below the button or slider. Null when the press
    // hit nothing or was refused; the entry then still exists, but moves and the release do
    // nothing with it.
    Ref<GameObject> object;
    Ref<GameObject> owner;  // where the press's handlers sit: one pointer at a time holds it
    // These three are filled in after the down handlers have run. One that was not usable at that
    // time stays empty for the whole press, even if it is enabled before the release.
    Ref<Slider> slider;
    Ref<Toggle> toggle;
    Ref<InputField> field;
    // Screen point of the latest event: the next move's delta starts here, and a press that is
    // replaced by a new one is released here.
    Vector2 last;
    bool over = true;  // the pointer is over the pressed widget
};
ClassWide<std::map<int, Press>> presses;

// The id is the caller's finger number, not a pointer id. The point is kept current because the
// engine's pointer jumps to it when an older finger lifts.
struct Finger {
    int id;
    Vector2 at;
};
// Down, in the order they went down.
ClassWide<std::vector<Finger>> fingers;
constexpr int kFingerPointers = 1;  // pointer id of finger 0; the mouse is below
ClassWide<std::function<void(GameObject&)>> clickObserver;

// Tap and PointerUp both click through here, so the observer hears of both. The condition matches
// the one in Button::Click, so a click that would be refused is not reported.
void ClickFor(Button& button) {
    // Told first: the click may destroy the button (a scene loaded at once).
    if (clickObserver.Value() && button.interactable && button.IsActiveAndEnabled())
        clickObserver.Value()(*button.gameObject());
    // Click tests the button again, so an observer that disables it stops the click.
    button.Click();
}

// A drag is delivered in a few moves, as a hand would make it, so drag handlers see a motion.
constexpr int kDragMoves = 4;

// Walks depth first and overwrites top at each match, so the last match in scene order wins: a
// child over its parent, a later sibling over an earlier one. The point is in canvas units; screen
// is only needed to lay out the rectangles.
void Collect(GameObject& object, Vector2 point, Vector2 screen, GameObject*& top) {
    if (!object.activeInHierarchy())
        return;
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        if (UserInterface::TakesTaps(object) && rect->CanvasRect(screen).Contains(point))
            top = &object;
    }
    // Children are tried even when this object missed the point, because a child's rectangle may
    // reach outside its parent's.
    for (size_t i = 0; i < object.ChildCount(); ++i)
        Collect(*object.Child(i), point, screen, top);
}

// The object at or above this one whose pointer handlers take its presses (itself when none has any).
GameObject* HandlerOwner(GameObject* object) {
    // Stops at the same object where ToHandlers delivers, so comparing owners tells whether two
    // presses would reach the same handlers.
    for (GameObject* at = object; at != nullptr; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            if (dynamic_cast<PointerHandler*>(component.get()) != nullptr)
                return at;
        }
    }
    return object;
}

// Compares owners rather than hit graphics, so two fingers on different children of one handler
// clash. The owner must not be null, since presses that hit nothing store a null owner and would
// match it.
bool HeldByAnother(const GameObject* owner, int pointer) {
    return std::any_of(presses->begin(), presses->end(), [&](const auto& entry) {
        return entry.first != pointer && entry.second.owner.Get() == owner;
    });
}

// Climbs to the nearest object with a pointer handler, calls each handler on that object and
// stops, so handlers further up hear nothing.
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

// The nearest widget of this kind at or above the hit one, if it takes input now.
template <class Widget>
Widget* UsableAbove(GameObject& hit) {
    // Only the nearest widget is asked: when it is disabled the result is null, even if a usable
    // one sits further up.
    Widget* widget = hit.GetComponentInParent<Widget>();
    return widget != nullptr && widget->interactable && widget->IsActiveAndEnabled() ? widget : nullptr;
}

// Puts the slider where the pointer is, by x alone. With a range of 0 to 10 and a rectangle from x
// 100 to 300, a point at x 150 is a share of 0.25 and sets 2.5.
void DragSlider(Slider& slider, Vector2 screenPoint, Vector2 screen) {
    const auto* rect = slider.GetComponent<RectTransform>();
    if (rect == nullptr)
        return;
    Rect area = rect->CanvasRect(screen);
    Vector2 at = UserInterface::ToCanvas(*slider.gameObject(), screenPoint, screen);
    float width = area.Size().x;
    // The clamp holds the slider at an end while the pointer runs past it; a rectangle without
    // width gives the minimum instead of a division by zero.
    float share = width > 0 ? std::clamp((at.x - area.min.x) / width, 0.0f, 1.0f) : 0.0f;
    slider.SetValue(slider.minValue + (slider.maxValue - slider.minValue) * share);
}

bool Over(const Component* widget, const GameObject* released) {
    return widget != nullptr && released != nullptr && released->IsChildOf(*widget->gameObject());
}

// Whether the widget under a pointer still counts as the pressed one.
bool StillOver(GameObject& pressed, const GameObject* under) {
    // Works in both directions, so sliding from a button's label to its background, or back, is
    // still over it. Moving to a sibling is not.
    return under != nullptr && (under->IsChildOf(pressed) || pressed.IsChildOf(*under));
}

// The engine's pointer has y upwards: on a screen 720 high, a point 20 below the top edge becomes
// y 700.
Vector2 EnginePoint(Vector2 screenPoint, Vector2 screen) {
    return {screenPoint.x, screen.y - screenPoint.y};
}

// Gives an iterator so that callers can compare it with begin(), the finger that drives the
// engine's pointer. Adding or erasing a finger invalidates it.
std::vector<Finger>::iterator FindFinger(int finger) {
    return std::find_if(fingers->begin(), fingers->end(),
                        [finger](const Finger& f) { return f.id == finger; });
}

}  // namespace

bool UserInterface::TakesTaps(const GameObject& object) {
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->raycastTarget && graphic->enabled())
            return true;
    }
    return false;
}

// Makes no hit test and sends no pointer events, unlike Drag. The error names the first condition
// that failed.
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
    ClickFor(*button);
    return {true, {}};
}

// There is one observer at a time; an empty function turns the reports off.
void UserInterface::SetClickObserver(std::function<void(GameObject& clicked)> observer) {
    clickObserver.Value() = std::move(observer);
}

UserInterface::TapResult UserInterface::Drag(GameObject& object, Vector2 canvasDelta) {
    if (!object.activeInHierarchy())
        return {false, object.name() + " is not active"};
    const auto* canvas = object.GetComponentInParent<Canvas>();
    if (object.GetComponent<RectTransform>() == nullptr || canvas == nullptr)
        return {false, object.name() + " is not a widget on a canvas"};
    if (!std::isfinite(canvasDelta.x) || !std::isfinite(canvasDelta.y))
        return {false, "the drag is not a finite distance"};
    // An unusable screen size is stored as zeros in both directions, so testing x is enough. The
    // canvas is then laid out at its designed size.
    Vector2 screen = Canvas::ScreenSize();
    if (screen.x <= 0)
        screen = canvas->referenceResolution;
    // Has a value here, since the rectangle and the canvas were both checked above.
    Vector2 start = *CentreOnScreen(object, screen);
    GameObject* hit = HitTest(start, screen);
    if (hit == nullptr || !hit->IsChildOf(object))
        return {false, object.name() + (hit == nullptr ? " takes no pointer at its centre"
                                                       : " is covered by " + hit->name() + " at its centre")};
    float scale = canvas->ScaleFactor(screen);
    // A share of the distance in screen units, with y turned downwards. A delta of {80, 40} at
    // scale 1.5 gives four moves of {30, -15}.
    Vector2 step{canvasDelta.x * scale / kDragMoves, -canvasDelta.y * scale / kDragMoves};
    // The engine's pointer is pressed and released too, as a finger's would be, so readers of the
    // pointer button see the drag in the next frame; its position has y upwards.
    InputState* input = Binding<InputState>::Find();
    if (input != nullptr)
        input->PressPointer(0, {start.x, screen.y - start.y});
    PointerDown(start, screen);
    Vector2 at = start;
    for (int move = 0; move < kDragMoves; ++move) {
        at = at + step;
        PointerMove(at, screen);
    }
    PointerUp(at, screen);
    if (input != nullptr)
        input->ReleasePointer(0, {at.x, screen.y - at.y});
    return {true, {}};
}

std::optional<Vector2> UserInterface::CentreOnScreen(const GameObject& object, Vector2 screenSize) {
    const auto* rect = object.GetComponent<RectTransform>();
    const auto* canvas = object.GetComponentInParent<Canvas>();
    if (rect == nullptr || canvas == nullptr)
        return std::nullopt;
    return canvas->ToScreenPoint(rect->CanvasRect(screenSize).Center(), screenSize);
}

// Without a usable screen size the result is the origin. An object outside a canvas gets screen
// units with only y flipped.
Vector2 UserInterface::ToCanvas(const GameObject& object, Vector2 screenPoint, Vector2 screenSize) {
    if (screenSize.x <= 0 || screenSize.y <= 0)
        return {};
    if (const Canvas* canvas = object.GetComponentInParent<Canvas>())
        return canvas->ToCanvasPoint(screenPoint, screenSize);
    return {screenPoint.x, screenSize.y - screenPoint.y};
}

GameObject* UserInterface::HitTest(Vector2 screenPoint, Vector2 screenSize) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : GameObject::FindObjectsOfType<Canvas>()) {
        if (canvas->IsActiveAndEnabled() && canvas->gameObject()->GetComponentInParent<Canvas>() == canvas) {
            canvases.push_back(canvas);
        }
    }
    // The sort is stable, so canvases with equal sortingOrder keep the order they were found in
    // and the later one wins.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    GameObject* top = nullptr;
    for (Canvas* canvas : canvases) {
        GameObject* overCanvas = nullptr;
        // The point is converted for each canvas, as their scales can differ. A canvas with no
        // match leaves the result from those below it.
        Collect(*canvas->gameObject(), canvas->ToCanvasPoint(screenPoint, screenSize), screenSize,
                overCanvas);
        if (overCanvas != nullptr)
            top = overCanvas;
    }
    return top;
}

void UserInterface::PointerDown(Vector2 screenPoint, Vector2 screenSize, int pointer) {
    Canvas::SetScreenSize(screenSize);
    // A second press without a release first finishes the old one, so its handlers still get their
    // OnPointerUp.
    if (auto earlier = presses->find(pointer); earlier != presses->end())
        PointerUp(earlier->second.last, screenSize, pointer);
    // Tested only now because ending the earlier press can click a button and change what is
    // shown.
    GameObject* hit = HitTest(screenPoint, screenSize);
    InputField* focused = FocusedField();
    if (focused != nullptr && !Over(focused, hit))
        EndEdit();
    GameObject* owner = hit != nullptr ? HandlerOwner(hit) : nullptr;
    // A second pointer on a held handler counts as hitting nothing, and stays so until it is
    // pressed again, even if the first one lifts.
    if (owner != nullptr && HeldByAnother(owner, pointer))
        hit = owner = nullptr;
    // Stored before the handlers run, so one that releases this pointer finds the entry to remove.
    presses.Value()[pointer] = Press{Ref<GameObject>(hit), Ref<GameObject>(owner), {}, {}, {}, screenPoint};
    if (hit == nullptr)
        return;
    PointerEvent event{ToCanvas(*hit, screenPoint, screenSize), {}, 0, pointer};
    Ref<GameObject> keep(hit);
    ToHandlers(hit, [&](PointerHandler& handler) { handler.OnPointerDown(event); });
    auto press = presses->find(pointer);
    if (!keep || press == presses->end())
        return;
    // Looked up after the handlers, so a widget they have just disabled is left out of the press.
    press->second.slider = UsableAbove<Slider>(*hit);
    press->second.toggle = UsableAbove<Toggle>(*hit);
    press->second.field = UsableAbove<InputField>(*hit);
    if (Slider* slider = press->second.slider.Get())
        DragSlider(*slider, screenPoint, screenSize);
}

void UserInterface::PointerMove(Vector2 screenPoint, Vector2 screenSize, int pointer) {
    Canvas::SetScreenSize(screenSize);
    auto press = presses->find(pointer);
    if (press == presses->end())
        return;
    Vector2 previous = std::exchange(press->second.last, screenPoint);
    GameObject* pressed = press->second.object.Get();
    if (pressed == nullptr)
        return;
    Ref<GameObject> keep(pressed);
    Vector2 at = ToCanvas(*pressed, screenPoint, screenSize);
    PointerEvent event{at, at - ToCanvas(*pressed, previous, screenSize), 0, pointer};
    // Enter and exit are sent on a change only. As `over` starts true, the press itself sends no
    // enter.
    if (bool over = StillOver(*pressed, HitTest(screenPoint, screenSize)); over != press->second.over) {
        press->second.over = over;
        ToHandlers(pressed, [&](PointerHandler& handler) {
            if (over) {
                handler.OnPointerEnter(event);
            } else {
                handler.OnPointerExit(event);
            }
        });
        press = presses->find(pointer);
        if (!keep || press == presses->end())
            return;
    }
    ToHandlers(pressed, [&](PointerHandler& handler) { handler.OnDrag(event); });
    press = presses->find(pointer);
    if (!keep || press == presses->end())
        return;
    if (Slider* slider = press->second.slider.Get())
        DragSlider(*slider, screenPoint, screenSize);
}

void UserInterface::PointerUp(Vector2 screenPoint, Vector2 screenSize, int pointer) {
    Canvas::SetScreenSize(screenSize);
    auto press = presses->find(pointer);
    if (press == presses->end())
        return;
    // Taken out of the map before callbacks run, so one that sends another release for this
    // pointer finds nothing to release.
    Press released = std::move(press->second);
    presses->erase(press);
    GameObject* pressed = released.object.Get();
    if (pressed == nullptr)
        return;
    PointerEvent event{ToCanvas(*pressed, screenPoint, screenSize), {}, 0, pointer};
    ToHandlers(pressed, [&](PointerHandler& handler) { handler.OnPointerUp(event); });
    if (!released.object)
        return;
    // Tested after OnPointerUp, so what that handler shows or hides decides whether this is still
    // a click.
    GameObject* over = HitTest(screenPoint, screenSize);
    if (!StillOver(*pressed, over))
        return;
    // The click goes to the nearest button at or above the widget that was pressed.
    if (Button* button = pressed->GetComponentInParent<Button>())
        ClickFor(*button);
    if (Toggle* toggle = released.toggle.Get(); Over(toggle, over))
        toggle->SetIsOn(!toggle->isOn());
    if (InputField* field = released.field.Get(); Over(field, over))
        Focus(*field);
}

void UserInterface::FingerDown(int finger, Vector2 screenPoint, Vector2 screenSize) {
    // Finger -1 would become pointer 0, which is not a finger's id.
    if (finger < 0)
        return;
    if (auto earlier = FindFinger(finger); earlier != fingers->end())
        FingerUp(finger, earlier->at, screenSize);
    fingers->push_back({finger, screenPoint});
    InputState* input = Binding<InputState>::Find();
    if (input != nullptr && fingers->size() == 1)
        input->PressPointer(0, EnginePoint(screenPoint, screenSize));
    PointerDown(screenPoint, screenSize, kFingerPointers + finger);
}

void UserInterface::FingerMove(int finger, Vector2 screenPoint, Vector2 screenSize) {
    auto moved = FindFinger(finger);
    if (moved == fingers->end())
        return;
    moved->at = screenPoint;
    InputState* input = Binding<InputState>::Find();
    if (input != nullptr && moved == fingers->begin())
        input->MovePointer(EnginePoint(screenPoint, screenSize));
    PointerMove(screenPoint, screenSize, kFingerPointers + finger);
}

void UserInterface::FingerUp(int finger, Vector2 screenPoint, Vector2 screenSize) {
    auto lifted = FindFinger(finger);
    if (lifted == fingers->end())
        return;
    const bool primary = lifted == fingers->begin();
    fingers->erase(lifted);
    InputState* input = Binding<InputState>::Find();
    // The engine's pointer stays pressed until the last finger lifts. With fingers 0 and 1 down in
    // that order, lifting 0 moves it to finger 1's point without a release.
    if (input != nullptr && fingers->empty()) {
        input->ReleasePointer(0, EnginePoint(screenPoint, screenSize));
    } else if (input != nullptr && primary) {
        input->MovePointer(EnginePoint(fingers->front().at, screenSize));
    }
    PointerUp(screenPoint, screenSize, kFingerPointers + finger);
}

std::optional<Vector2> UserInterface::FingerAt(int finger) {
    auto found = FindFinger(finger);
    return found != fingers->end() ? std::optional<Vector2>(found->at) : std::nullopt;
}

}  // namespace engine
