/*
 * Checks the UI system from the outside: where rectangles land on a canvas, how the canvas scales
 * to a screen, and which widget a tap, pointer, finger or drag reaches. The fixture builds a
 * stretched canvas; the tests hang widgets on it and read back rectangles, hit results, listener
 * calls and the focused field. Two coordinate systems meet here: canvas units grow upwards from
 * the bottom-left corner, screen points grow downwards from the top-left. Many expected numbers
 * rest on a 1280x720 reference that comes from the canvas itself and is not set here.
 */
#include <gtest/gtest.h>

#include "engine/ui/UserInterface.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class UiTest : public EngineTest {
  protected:
    GameObject* canvas = nullptr;
    // Shared by the buttons from MakeButton, so it tells how many clicks landed but not on which
    // button; a test that needs to know adds a listener of its own.
    int clicks = 0;

    // Builds a 200x80 widget whose position is an offset from the parent's centre, since anchors
    // and pivot keep their defaults: {0, 200} on a 1280x720 canvas spans x 540..740 and y
    // 520..600. The Image is what takes the taps for the Button. With no parent given it hangs on
    // the canvas, so SetUp must have run.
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
    // Everything is put back before each case, because arrange leaves its change behind: without
    // this, the button hidden by the second case would keep the later ones from clicking for the
    // wrong reason.
    for (auto& test : cases) {
        button->SetActive(true);
        canvas->SetActive(true);
        button->GetComponent<Button>()->interactable = true;
        button->GetComponent<Image>()->raycastTarget = true;
        clicks = 0;
        test.arrange();
        auto result = UserInterface::Tap(*button);
        EXPECT_EQ(result.ok, test.clicks) << test.what;
        EXPECT_EQ(clicks, test.clicks ? 1 : 0) << test.what;
        // A refused tap must say why, and a successful one must leave the error empty.
        EXPECT_EQ(result.error.empty(), test.clicks) << test.what;
    }
}

TEST_F(UiTest, LayoutPlacesRectanglesByAnchorsAndPivot) {
    GameObject* panel = GameObject::Create("Panel", canvas);
    auto* rect = panel->AddComponent<RectTransform>();
    rect->anchorMin = {1, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {1, 1};
    rect->anchoredPosition = {-10, -20};
    rect->sizeDelta = {100, 50};
    // The anchor is the canvas's top-right corner (1280, 720) and the pivot the panel's own, so
    // max is (1280 - 10, 720 - 20) = (1270, 700), and min lies one size of 100x50 below and to the
    // left.
    Rect placed = rect->CanvasRect();
    EXPECT_FLOAT_EQ(placed.max.x, 1270);
    EXPECT_FLOAT_EQ(placed.max.y, 700);
    EXPECT_FLOAT_EQ(placed.min.x, 1170);
    EXPECT_FLOAT_EQ(placed.min.y, 650);
}

TEST_F(UiTest, ARectangleThatCoversTheCanvasIgnoresItsParentsRectangleAndTakesTheTapsAroundIt) {
    GameObject* dialog = MakeButton("Dialog", {300, 100});
    GameObject* shade = GameObject::Create("Shade", dialog);
    auto* rect = shade->AddComponent<RectTransform>();
    rect->Stretch();
    // On a stretched rectangle sizeDelta is added to the stretched size: 720 - 100 = 620 high and
    // centred, so y runs from 50 to 670. Measured against the 80 high dialog, the height would be
    // 80 - 100 = -20.
    rect->sizeDelta = {0, -100};
    rect->coversCanvas = true;
    shade->AddComponent<Image>();
    Rect placed = rect->CanvasRect();
    EXPECT_FLOAT_EQ(placed.min.x, 0);
    EXPECT_FLOAT_EQ(placed.min.y, 50);
    EXPECT_FLOAT_EQ(placed.max.x, 1280);
    EXPECT_FLOAT_EQ(placed.max.y, 670);
    // The dialog spans x 840..1040, so a point at x 20 reaches the shade only because the shade is
    // measured by the canvas and not by its parent.
    EXPECT_EQ(UserInterface::HitTest({20, 360}, {1280, 720}), shade);
}

TEST_F(UiTest, PointerPressAndReleaseClickTheTopmostWidget) {
    MakeButton("Under", {});
    // Both buttons fill the same place, and the one created later lies on top.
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
    // The limit counts characters, not bytes: "ë" takes two bytes in UTF-8, so the four characters
    // of "Zoë " are five bytes, and a cut after four bytes would lose the space.
    field->characterLimit = 4;
    std::vector<std::string> changes;
    field->onValueChanged.AddListener([&](const std::string& text) { changes.push_back(text); });
    field->SetText("Zoë Rider");
    EXPECT_EQ(field->text(), "Zoë ");
    field->SetText("Zoë R");  // same after the cut: no change reported
    EXPECT_EQ(changes.size(), 1u);
}

// One row holds the canvas settings, a screen in pixels and the canvas size in units expected from
// them. The Expand and Shrink rows leave match at 0.
struct ScalingCase {
    const char* what;
    Canvas::ScreenMatchMode mode;
    float match;
    Vector2 screen;
    Vector2 canvasSize;
};

// Reference 1280x720 on a phone held upright, a laptop, a 1440p monitor and an ultra-wide one.
TEST_F(UiTest, CanvasScalesItsReferenceResolutionByOneFactorSoWidgetsKeepTheirAspect) {
    using Mode = Canvas::ScreenMatchMode;
    // Each size is the screen divided by one factor, found from screen width / 1280 and screen
    // height / 720. For 2560x1080 these are 2 and 1.5: Expand takes the smaller, giving
    // 1706.67x720, and Shrink the larger, giving 1280x540. Half way between 0.625 and 1.778 is
    // their geometric mean 1.05409, not the plain average 1.201: 800 / 1.05409 = 758.95.
    const ScalingCase cases[] = {
        {"portrait, expand: width matches", Mode::Expand, 0, {800, 1280}, {1280, 2048}},
        {"landscape, expand", Mode::Expand, 0, {1280, 720}, {1280, 720}},
        {"1440p, expand", Mode::Expand, 0, {2560, 1440}, {1280, 720}},
        {"ultra-wide, expand: height matches", Mode::Expand, 0, {2560, 1080}, {1706.67f, 720}},
        {"ultra-wide, shrink: width matches", Mode::Shrink, 0, {2560, 1080}, {1280, 540}},
        {"portrait, match width", Mode::MatchWidthOrHeight, 0, {800, 1280}, {1280, 2048}},
        {"portrait, match height", Mode::MatchWidthOrHeight, 1, {800, 1280}, {450, 720}},
        {"portrait, half way", Mode::MatchWidthOrHeight, 0.5f, {800, 1280}, {758.95f, 1214.32f}},
        {"no screen yet: the reference", Mode::Expand, 0, {0, 0}, {1280, 720}},
    };
    auto* scaler = canvas->GetComponent<Canvas>();
    for (const ScalingCase& test : cases) {
        scaler->screenMatchMode = test.mode;
        scaler->matchWidthOrHeight = test.match;
        Vector2 size = scaler->Size(test.screen);
        EXPECT_NEAR(size.x, test.canvasSize.x, 0.05f) << test.what;
        EXPECT_NEAR(size.y, test.canvasSize.y, 0.05f) << test.what;
        float scale = scaler->ScaleFactor(test.screen);
        // Size and factor must undo each other: canvas width times factor gives the screen width
        // back. With no screen the factor has to be 1, so the reference width 1280 comes out.
        EXPECT_NEAR(size.x * scale, test.screen.x > 0 ? test.screen.x : 1280, 0.05f) << test.what;
    }
}

// A 200x80 button in the bottom-right corner, 20 units in from both edges: at every window size it is
// hit where it is drawn, and keeps its 5:2 shape.
TEST_F(UiTest, HitTestsFollowTheScaledLayoutAtEveryWindowSize) {
    canvas->GetComponent<Canvas>()->screenMatchMode = Canvas::ScreenMatchMode::Expand;
    GameObject* corner = MakeButton("Corner", {-20, 20});
    auto* rect = corner->GetComponent<RectTransform>();
    // Anchors and pivot in the bottom-right corner put the button at x 1060..1260, y 20..100 on a
    // 1280x720 canvas, so its top-left corner is the screen point (1060, 620).
    rect->anchorMin = rect->anchorMax = rect->pivot = {1, 0};
    // On 800x1280 the canvas is 1280x2048 and the factor 0.625, so the corner falls at (1060 *
    // 0.625, (2048 - 100) * 0.625) = (662.5, 1217.5), just up and left of the tested point.
    struct Case {
        Vector2 screen;
        Vector2 inside;  // a screen point just inside the button's top-left corner
        float scale;
    } cases[] = {
        {{1280, 720}, {1061, 621}, 1},
        {{800, 1280}, {663.2f, 1218.2f}, 0.625f},
        {{2560, 1440}, {2122, 1242}, 2},
    };
    for (const Case& test : cases) {
        // CanvasRect() is given no screen below, so the size is set first, and HitTest gets the
        // same one.
        Canvas::SetScreenSize(test.screen);
        Rect placed = rect->CanvasRect();
        EXPECT_FLOAT_EQ(placed.Size().x / placed.Size().y, 2.5f);
        EXPECT_EQ(UserInterface::HitTest(test.inside, test.screen), corner) << test.screen.x;
        // Two canvas units up and left, turned into pixels by the factor, are enough to leave the
        // button: 1061 - 2 = 1059 lies before its edge at 1060.
        Vector2 outside{test.inside.x - 2 * test.scale, test.inside.y - 2 * test.scale};
        EXPECT_EQ(UserInterface::HitTest(outside, test.screen), nullptr) << test.screen.x;
    }
}

// A canvas with a portrait reference and a button laid out apart for portrait: a portrait screen takes both
// (drawn and hit there), a landscape one neither.
TEST_F(UiTest, PortraitScreensTakeThePortraitReferenceAndLayout) {
    auto* scaler = canvas->GetComponent<Canvas>();
    scaler->screenMatchMode = Canvas::ScreenMatchMode::Expand;
    scaler->portraitReferenceResolution = {720, 1280};
    GameObject* button = MakeButton("Button", {0, 0});
    auto* rect = button->GetComponent<RectTransform>();
    // The values are the two anchors, the pivot, the position and the size: bottom centre, 40
    // units up, 300x100.
    rect->portrait = RectTransform::Layout{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {300, 100}};
    // 1170x2532 against the portrait reference 720x1280 gives factors 1.625 and 1.978. The smaller
    // makes the canvas 720 wide and 2532 / 1.625 = 1558.15 high, and the button spans 360 - 150 =
    // 210 to 510.
    struct Case {
        Vector2 screen;
        Vector2 canvasSize;
        Rect placed;
    } cases[] = {
        {{1280, 720}, {1280, 720}, {{540, 320}, {740, 400}}},
        {{800, 1280}, {800, 1280}, {{250, 40}, {550, 140}}},
        {{1170, 2532}, {720, 1558.15f}, {{210, 40}, {510, 140}}},
    };
    for (const Case& test : cases) {
        EXPECT_NEAR(scaler->Size(test.screen).x, test.canvasSize.x, 0.05f) << test.screen.x;
        EXPECT_NEAR(scaler->Size(test.screen).y, test.canvasSize.y, 0.05f) << test.screen.x;
        const Rect placed = rect->CanvasRect(test.screen);
        EXPECT_EQ(placed.min, test.placed.min) << test.screen.x;
        EXPECT_EQ(placed.max, test.placed.max) << test.screen.x;
        // The expected centre is turned back into a screen point, so that placing and hit testing
        // are held to the same rectangle.
        const Vector2 centre = scaler->ToScreenPoint(test.placed.Center(), test.screen);
        EXPECT_EQ(UserInterface::HitTest(centre, test.screen), button) << test.screen.x;
    }
}

TEST_F(UiTest, PressAndReleaseDragSlidersFlipTogglesAndFocusTextInputs) {
    auto widget = [&](const char* name, Vector2 position) {
        GameObject* object = MakeButton(name, position);
        object->GetComponent<Button>()->onClick.RemoveAllListeners();
        return object;
    };
    auto* slider = widget("Slider", {0, 200})->AddComponent<Slider>();  // x 540..740 on a 1280 screen
    auto* toggle = widget("Toggle", {0, 0})->AddComponent<Toggle>();
    auto* field = widget("Field", {0, -200})->AddComponent<InputField>();
    std::vector<std::string> ends;
    field->onEndEdit.AddListener([&](const std::string& text) { ends.push_back(text); });
    Vector2 screen{1280, 720};
    auto tap = [&](Vector2 down, Vector2 up) {
        UserInterface::PointerDown(down, screen);
        UserInterface::PointerUp(up, screen);
    };

    // Screen y 160 is canvas y 560, the slider's middle line, and x 590 lies (590 - 540) / 200 =
    // 0.25 along it. The press alone sets the value.
    UserInterface::PointerDown({590, 160}, screen);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    // The pointer is far off the slider now and still drags it: the press holds the widget until
    // the release.
    UserInterface::PointerMove({2000, 600}, screen);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "past the end holds the maximum";
    UserInterface::PointerUp({2000, 600}, screen);
    UserInterface::PointerMove({540, 160}, screen);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "moving after the release changes nothing";

    tap({640, 360}, {640, 360});
    EXPECT_TRUE(toggle->isOn());
    tap({640, 360}, {100, 100});
    EXPECT_TRUE(toggle->isOn()) << "released away from the toggle: no flip";
    toggle->interactable = false;
    tap({640, 360}, {640, 360});
    EXPECT_TRUE(toggle->isOn()) << "a toggle that is not interactable stays";

    tap({640, 560}, {640, 560});
    EXPECT_EQ(UserInterface::FocusedField(), field);
    UserInterface::TypeText("ok");
    // Nothing lies at this point, so the tap only takes the focus from the field, and onEndEdit
    // gets the typed text once.
    tap({100, 100}, {100, 100});
    EXPECT_EQ(UserInterface::FocusedField(), nullptr) << "a press elsewhere ends the edit";
    EXPECT_EQ(ends, (std::vector<std::string>{"ok"}));
}

TEST_F(UiTest, AFocusedFieldThatIsHiddenLosesTheFocusAndTypingAfterwardsGoesNowhere) {
    GameObject* object = MakeButton("Field", {});
    auto* field = object->AddComponent<InputField>();
    int ends = 0;
    field->onEndEdit.AddListener([&](const std::string&) { ++ends; });
    UserInterface::Focus(*field);
    UserInterface::TypeText("héllo");
    UserInterface::Backspace();
    EXPECT_EQ(field->text(), "héll");
    // Hiding the object keeps its text but ends the edit, once; the typing that follows finds no
    // focused field.
    object->SetActive(false);
    UserInterface::TypeText("x");
    EXPECT_EQ(UserInterface::FocusedField(), nullptr);
    EXPECT_EQ(field->text(), "héll");
    EXPECT_EQ(ends, 1);
}

// Records what a widget hears while a pointer holds it. moved sums the deltas, so it gives the
// whole way however many events a drag is cut into. The counters run on for the life of the
// object, so a test that resets moved between rounds still sees the presses of both.
class DragProbe : public Behaviour, public PointerHandler {
  public:
    Vector2 moved;
    int downs = 0, ups = 0, exits = 0, enters = 0;
    void OnPointerDown(const PointerEvent&) override { ++downs; }
    void OnDrag(const PointerEvent& event) override { moved = moved + event.delta; }
    void OnPointerUp(const PointerEvent&) override { ++ups; }
    void OnPointerExit(const PointerEvent&) override { ++exits; }
    void OnPointerEnter(const PointerEvent&) override { ++enters; }
};

TEST_F(UiTest, DragPressesAtTheCentreMovesInCanvasUnitsAtAnyScaleAndReleases) {
    GameObject* area = MakeButton("Area", {100, 0});
    auto* probe = area->AddComponent<DragProbe>();
    canvas->GetComponent<Canvas>()->screenMatchMode = Canvas::ScreenMatchMode::Expand;
    for (Vector2 screen : {Vector2{1280, 720}, Vector2{800, 1280}}) {
        Canvas::SetScreenSize(screen);
        probe->moved = {};
        // The drag is given in canvas units: at 800x1280 the factor is 0.625, so 30 units are
        // 18.75 pixels, and the handler must still see 30.
        ASSERT_TRUE(UserInterface::Drag(*area, {30, -12}).ok);
        EXPECT_NEAR(probe->moved.x, 30, 1e-3f) << screen.x;
        EXPECT_NEAR(probe->moved.y, -12, 1e-3f) << screen.x;
    }
    EXPECT_EQ(probe->downs, 2);
    EXPECT_EQ(probe->ups, 2);
    // Same place and created later, so it covers the centre of Area, where a drag has to press. A
    // covered or inactive target is refused with a reason.
    MakeButton("Over", {100, 0});
    EXPECT_EQ(UserInterface::Drag(*area, {1, 0}).error, "Area is covered by Over at its centre");
    area->SetActive(false);
    EXPECT_EQ(UserInterface::Drag(*area, {1, 0}).error, "Area is not active");
}

// A thumb on the pedal and another on a steering pad: each widget follows the finger that pressed it.
TEST_F(UiTest, FingersHoldTheirOwnWidgetsAtOnceAndAHeldWidgetIgnoresOtherFingers) {
    const Vector2 screen{1280, 720};
    const Vector2 onLeft{340, 360}, onRight{940, 360};
    auto* left = MakeButton("Left", {-300, 0})->AddComponent<DragProbe>();
    auto* right = MakeButton("Right", {300, 0})->AddComponent<DragProbe>();
    const InputState& input = runtime().input();

    UserInterface::FingerDown(0, onLeft, screen);
    UserInterface::FingerDown(1, onRight, screen);
    UserInterface::FingerDown(2, onLeft, screen);  // the left widget is finger 0's
    EXPECT_EQ(left->downs, 1);
    EXPECT_EQ(right->downs, 1);
    EXPECT_TRUE(input.PointerHeld(0));

    UserInterface::FingerMove(1, {onRight.x + 10, onRight.y}, screen);
    UserInterface::FingerMove(2, {onLeft.x + 20, onLeft.y}, screen);
    EXPECT_NEAR(right->moved.x, 10, 1e-3f);
    EXPECT_EQ(left->moved.x, 0) << "only the finger holding a widget drags it";

    UserInterface::FingerUp(0, onLeft, screen);
    // Finger 2 never got hold of the widget, so its release over the button adds neither an up nor
    // a click; the two clicks come from fingers 0 and 1.
    UserInterface::FingerUp(2, onLeft, screen);
    EXPECT_EQ(left->ups, 1);
    EXPECT_EQ(right->ups, 0) << "lifting one finger leaves the other's widget held";
    EXPECT_TRUE(input.PointerHeld(0)) << "the primary pointer is held while any finger is down";
    UserInterface::FingerUp(1, onRight, screen);
    EXPECT_EQ(right->ups, 1);
    EXPECT_FALSE(input.PointerHeld(0));
    EXPECT_EQ(clicks, 2) << "each finger released over its own button clicked it";

    // The left button spans y 320..400, so y 700 is off it. Leaving and coming back are each heard
    // once while the finger stays down; the presses themselves did not count as entering.
    UserInterface::FingerDown(3, onLeft, screen);
    UserInterface::FingerMove(3, {640, 700}, screen);
    UserInterface::FingerMove(3, onLeft, screen);
    EXPECT_EQ(left->exits, 1);
    EXPECT_EQ(left->enters, 1);
}

}  // namespace
