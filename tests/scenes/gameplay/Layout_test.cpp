#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/ui/Widgets.h"
#include "game/core/SceneTable.h"
#include "platform/touch_input/DragArea.h"
#include "scenes/gameplay/RealScenes.h"
#include "scenes/gameplay/WidgetGeometry.h"

// Every panel of every scene, shown on its own, at a desktop landscape and portrait window and a phone
// held either way (3 pixels a point): its text is at least 12 points, its buttons at least 44 points both
// ways, no two of its controls overlap and nothing of it lies off the screen.
namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;
using widget_geometry::Covers;
using widget_geometry::IsDialog;
using widget_geometry::kSlack;
using widget_geometry::LettersOf;
using widget_geometry::Overlap;

struct Screen {
    const char* name;
    Vector2 pixels;
    float density;  // pixels per point
};
const Screen kScreens[] = {
    {"1280x720", {1280, 720}, 1},
    {"800x1280", {800, 1280}, 1},
    {"390x844@3x", {1170, 2532}, 3},
    {"844x390@3x", {2532, 1170}, 3},
};

constexpr float kMinTextPoints = 12;
constexpr float kMinButtonPoints = 44;

enum class Rule { SmallText, SmallButton, Overlap, OffScreen, TextOnControl };
const char* Name(Rule rule) {
    switch (rule) {
        case Rule::SmallText:
            return "text under 12 pt";
        case Rule::SmallButton:
            return "button under 44 pt";
        case Rule::Overlap:
            return "controls overlap";
        case Rule::OffScreen:
            return "off screen";
        case Rule::TextOnControl:
            return "text over another control";
    }
    return "";
}

std::string PathOf(const GameObject& object) {
    return object.Parent() == nullptr ? object.name() : PathOf(*object.Parent()) + "/" + object.name();
}

bool IsButton(const GameObject& object) {
    if (object.GetComponent<engine::Button>() != nullptr)
        return true;
    for (const auto& component : object.Components())
        if (dynamic_cast<const engine::PointerHandler*>(component.get()) != nullptr &&
            dynamic_cast<const platform::touch_input::DragArea*>(component.get()) == nullptr)
            return true;
    return false;
}

bool IsControl(const GameObject& object) {
    return IsButton(object) || object.GetComponent<engine::Toggle>() != nullptr ||
           object.GetComponent<engine::Slider>() != nullptr ||
           object.GetComponent<engine::InputField>() != nullptr;
}

// A panel is a child of a canvas or a dialog anywhere below one: what the player sees at one time.
void CollectPanels(GameObject& object, int depth, std::vector<GameObject*>& out) {
    if (depth == 1 || (depth > 1 && IsDialog(object)))
        out.push_back(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i)
        CollectPanels(*object.Child(i), depth + 1, out);
}

// The shown widgets of a panel; a dialog nested in it is a panel of its own, checked alone.
void CollectShown(GameObject& object, bool top, std::vector<GameObject*>& out) {
    if (!object.activeInHierarchy() || (!top && IsDialog(object)))
        return;
    if (object.GetComponent<engine::RectTransform>() != nullptr)
        out.push_back(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i)
        CollectShown(*object.Child(i), false, out);
}

bool IsAncestor(const GameObject& up, const GameObject* object) {
    for (; object != nullptr; object = object->Parent())
        if (object == &up)
            return true;
    return false;
}

// Whether an opaque widget drawn later (after it in the depth-first list) lies over the whole widget, as
// the profile's name view lies over its icon chooser: then it can be neither seen nor tapped.
bool Hidden(const GameObject& control, const std::vector<GameObject*>& shown, Vector2 screen) {
    const Rect r = control.GetComponent<engine::RectTransform>()->CanvasRect(screen);
    const auto at = std::find(shown.begin(), shown.end(), &control);
    for (auto later = at + 1; later != shown.end(); ++later) {
        const auto* image = (*later)->GetComponent<engine::Image>();
        if (image != nullptr && image->color.a >= 1 && image->raycastTarget && !IsAncestor(control, *later) &&
            Covers((*later)->GetComponent<engine::RectTransform>()->CanvasRect(screen), r))
            return true;
    }
    return false;
}

struct Failure {
    std::string scene, widget, screen;
    Rule rule;
    std::string detail;
};

class LayoutTest : public RealScenesTest {
  protected:
    // Shows each panel of each canvas of the live scene alone, with its parents, and checks it at every
    // screen.
    void CheckScene(const std::string& scene) {
        for (engine::Canvas* canvas : GameObject::FindObjectsOfType<engine::Canvas>()) {
            GameObject* root = canvas->gameObject();
            std::vector<GameObject*> panels;
            CollectPanels(*root, 0, panels);
            for (GameObject* panel : panels)
                CheckPanel(scene, *panel);
        }
    }

    void CheckPanel(const std::string& scene, GameObject& panel) {
        std::vector<std::pair<GameObject*, bool>> changed;
        for (GameObject* up = &panel; up != nullptr; up = up->Parent())
            if (!up->activeSelf()) {
                changed.emplace_back(up, false);
                up->SetActive(true);
            }
        std::vector<GameObject*> shown;
        CollectShown(panel, true, shown);
        for (const Screen& screen : kScreens)
            CheckWidgets(scene, shown, screen);
        ++checkedPanels[scene];
        checkedWidgets[scene] += shown.size();
        for (auto& [object, active] : changed)
            object->SetActive(active);
    }

    void CheckWidgets(const std::string& scene, const std::vector<GameObject*>& shown, const Screen& screen) {
        const auto* canvas = shown.front()->GetComponentInParent<engine::Canvas>();
        const float points = canvas->ScaleFactor(screen.pixels) / screen.density;  // points per canvas unit
        const Vector2 size = canvas->Size(screen.pixels);
        std::vector<GameObject*> controls;
        for (GameObject* widget : shown) {
            const Rect r = widget->GetComponent<engine::RectTransform>()->CanvasRect(screen.pixels);
            const auto* text = widget->GetComponent<engine::Text>();
            const bool drawn = widget->GetComponent<engine::Graphic>() != nullptr;
            if (text != nullptr && !text->text.empty() && text->fontSize * points < kMinTextPoints - 0.01f)
                Fail(scene, *widget, screen, Rule::SmallText,
                     std::to_string(text->fontSize * points) + " pt \"" + text->text + "\"");
            if (drawn && (r.min.x < -kSlack || r.min.y < -kSlack || r.max.x > size.x + kSlack ||
                          r.max.y > size.y + kSlack))
                Fail(scene, *widget, screen, Rule::OffScreen, "");
            if (IsButton(*widget) && std::min(r.Size().x, r.Size().y) * points < kMinButtonPoints - 0.01f)
                Fail(scene, *widget, screen, Rule::SmallButton,
                     std::to_string(r.Size().x * points) + "x" + std::to_string(r.Size().y * points) + " pt");
            if (IsControl(*widget) && !Hidden(*widget, shown, screen.pixels))
                controls.push_back(widget);
        }
        // A caption on a control belongs to it; one over another control ("x1" on UNLOCK RAMP) misleads.
        for (GameObject* widget : shown) {
            const auto* text = widget->GetComponent<engine::Text>();
            if (text == nullptr || text->text.empty() || Hidden(*widget, shown, screen.pixels))
                continue;
            const Rect letters = LettersOf(*text, screen.pixels);
            for (GameObject* control : controls)
                if (!IsAncestor(*control, widget) &&
                    Overlap(letters,
                            control->GetComponent<engine::RectTransform>()->CanvasRect(screen.pixels)))
                    Fail(scene, *widget, screen, Rule::TextOnControl,
                         "\"" + text->text + "\" on " + PathOf(*control));
        }
        for (size_t i = 0; i < controls.size(); ++i)
            for (size_t j = i + 1; j < controls.size(); ++j) {
                if (IsAncestor(*controls[i], controls[j]) || IsAncestor(*controls[j], controls[i]))
                    continue;
                if (Overlap(controls[i]->GetComponent<engine::RectTransform>()->CanvasRect(screen.pixels),
                            controls[j]->GetComponent<engine::RectTransform>()->CanvasRect(screen.pixels)))
                    Fail(scene, *controls[i], screen, Rule::Overlap, PathOf(*controls[j]));
            }
    }

    void Fail(const std::string& scene, const GameObject& widget, const Screen& screen, Rule rule,
              std::string detail) {
        failures.push_back({scene, PathOf(widget), screen.name, rule, std::move(detail)});
    }

    std::vector<Failure> failures;
    std::map<std::string, size_t> checkedPanels, checkedWidgets;
};

TEST_F(LayoutTest, EveryPanelFitsEveryScreen) {
    runtime().LoadFirstScene();
    Step();
    CheckScene("consent");
    runtime().scenes().LoadScene(core::MainMenuScene);
    Step();
    CheckScene("menu");
    LoadGameplay();
    CheckScene("gameplay");
    // The walk reached each scene's panels; the counts go in the layout notes.
    EXPECT_EQ(checkedPanels.size(), 3u);
    for (auto& [scene, panels] : checkedPanels) {
        EXPECT_GE(panels, 5u) << scene;
        std::printf("%s: %zu panels, %zu widgets\n", scene.c_str(), panels, checkedWidgets[scene]);
    }
    for (const Failure& f : failures)
        ADD_FAILURE() << f.scene << " " << f.screen << " " << Name(f.rule) << ": " << f.widget << " "
                      << f.detail;
}

}  // namespace
