/*
 * Checks taps, layout, pointer events and text input against a small scene built in code. SetUp
 * builds one stretched canvas before a test body runs, so widgets can be hung from it at once.
 * Buttons made by the fixture add to one shared click counter; a test that must tell two buttons
 * apart adds a listener of its own.
 */
#include <gtest/gtest.h>

#include "engine/ui/UserInterface.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class UiTest : public EngineTest {
  protected:
    GameObject* canvas = nullptr;
    int clicks = 0;

    // The Image is needed as well as the Button: it is what takes the tap. With no parent given,
    // the button goes under the canvas.
    GameObject* MakeButton(const std::string& name, Vector2 position, GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent != nullptr ? parent : canvas);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = {200, 80};
        object->AddComponent<Image>();
        object->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        return object;
    }
    void SetUp() override {
        Build([&] {
            canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<RectTransform>()->Stretch();
        });
    }
};

TEST_F(UiTest, TapClicksOnlyActiveInteractableButtonsWhoseImageTakesTaps) {
    GameObject* button = MakeButton("Play", {});
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool clicks;
    } cases[] = {
        {"ready", [] {}, true},
        {"hidden", [&] { button->SetActive(false); }, false},
        {"parent hidden", [&] { canvas->SetActive(false); }, false},
        {"not interactable", [&] { button->GetComponent<Button>()->interactable = false; }, false},
        {"image ignores taps", [&] { button->GetComponent<Image>()->raycastTarget = false; }, false},
    };
    for (auto& test : cases) {
        // The cases share one button and each spoils one condition, so all four switches and the
        // counter go back first. Otherwise the button left off by "hidden" would make the later
        // refusals pass for the wrong reason.
        button->SetActive(true);
        canvas->SetActive(true);
        button->GetComponent<Button>()->interactable = true;
        button->GetComponent<Image>()->raycastTarget = true;
        clicks = 0;
        test.arrange();
        auto result = UserInterface::Tap(*button);
        EXPECT_EQ(result.ok, test.clicks) << test.what;
        EXPECT_EQ(clicks, test.clicks ? 1 : 0) << test.what;
        EXPECT_EQ(result.error.empty(), test.clicks) << test.what;
    }
}

TEST_F(UiTest, LayoutPlacesRectanglesByAnchorsAndPivot) {
    GameObject* panel = GameObject::Create("Panel", canvas);
    auto* rect = panel->AddComponent<RectTransform>();
    rect->anchorMin = {1, 1};
    rect->anchorMax = {1, 1};
    // Anchor and pivot both sit at the top right, so that corner lands at the canvas corner plus
    // the offset. On a canvas of 1280 x 720 this gives 1280 - 10 = 1270 and 720 - 20 = 700; taking
    // off the size gives 1170 and 650.
    rect->pivot = {1, 1};
    rect->anchoredPosition = {-10, -20};
    rect->sizeDelta = {100, 50};
    Rect placed = rect->CanvasRect();
    EXPECT_FLOAT_EQ(placed.max.x, 1270);
    EXPECT_FLOAT_EQ(placed.max.y, 700);
    EXPECT_FLOAT_EQ(placed.min.x, 1170);
    EXPECT_FLOAT_EQ(placed.min.y, 650);
}

TEST_F(UiTest, PointerPressAndReleaseClickTheTopmostWidget) {
    MakeButton("Under", {});
    // Same place and same parent as Under, but made later, which puts it on top.
    GameObject* over = MakeButton("Over", {});
    int overClicks = 0;
    over->GetComponent<Button>()->onClick.AddListener([&] { ++overClicks; });
    Vector2 screen{640, 360}, centre{320, 180};
    EXPECT_EQ(UserInterface::HitTest(centre, screen), over);
    UserInterface::PointerDown(centre, screen);
    UserInterface::PointerUp(centre, screen);
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(clicks, 1);  // the Over button's own listener, not Under's
    EXPECT_EQ(UserInterface::HitTest({5, 5}, screen), nullptr);
}

TEST_F(UiTest, InputFieldCutsToItsCharacterLimitInCharacters) {
    GameObject* object = GameObject::Create("Name", canvas);
    auto* field = object->AddComponent<InputField>();
    field->characterLimit = 4;
    std::vector<std::string> changes;
    field->onValueChanged.AddListener([&](const std::string& text) { changes.push_back(text); });
    // The first four characters are Z, o, ë and the blank. They take five bytes in UTF-8, so a cut
    // by bytes would lose the blank.
    field->SetText("Zoë Rider");
    EXPECT_EQ(field->text(), "Zoë ");
    field->SetText("Zoë R");  // same after the cut: no change reported
    EXPECT_EQ(changes.size(), 1u);
}

}  // namespace
