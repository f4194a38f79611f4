
/*
 * Sends typing, drag and finger commands to an AutomationDriver as lines of text, then checks the
 * JSON answer against the widgets and events the command should have touched. The fixture lays out
 * the same small canvas for each test and records what the name field reports, so that a refused
 * command can be told from one that acted. Canvas positions count y upwards from the bottom left
 * corner, while finger commands take screen points with y downwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/driver/AutomationDriver.h"
#include "engine/ui/UserInterface.h"
#include "engine/ui/Widgets.h"
#include "support/GameFixture.h"

using namespace engine;
using nlohmann::json;

namespace {

class PointerCommandsTest : public GameTest {
  protected:
    // headless() belongs to GameTest, whose part of the object is constructed before this member.
    driver::AutomationDriver driver{headless()};
    InputField* field = nullptr;
    Slider* slider = nullptr;
    // Filled by the listeners added in SetUp: the text carried by each event, in the order the
    // events came.
    std::vector<std::string> changes, ends;

    // A 1280x720 canvas with a name field, a volume slider (400 wide, its left end at x 100) and a
    // panel away from both.
    void SetUp() override {
        GameTest::SetUp();
        Build([&] {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<RectTransform>()->Stretch();
            field = Widget("Name", canvas, {640, 500}, {400, 60})->AddComponent<InputField>();
            // The limit counts characters, not bytes: "Zoë R" fits although its ë takes two bytes
            // in UTF-8.
            field->characterLimit = 5;
            slider = Widget("Volume", canvas, {300, 200}, {400, 40})->AddComponent<Slider>();
            // Spans x 300 to 700 and y 550 to 650, clear of the name field's top at 530. It is the
            // canvas's third child, which the refusal test relies on when it fetches Child(2).
            Widget("Cover", canvas, {500, 600}, {400, 100});
        });
        // The listeners can only be added after Build, whose callback sets `field`.
        field->onValueChanged.AddListener([&](const std::string& text) { changes.push_back(text); });
        field->onEndEdit.AddListener([&](const std::string& text) { ends.push_back(text); });
    }
    // With both anchors at the canvas's bottom left corner, anchoredPosition reads as plain canvas
    // coordinates and sizeDelta is the widget's real size.
    static GameObject* Widget(const char* name, GameObject* canvas, Vector2 centre, Vector2 size) {
        GameObject* object = GameObject::Create(name, canvas);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = centre;
        rect->sizeDelta = size;
        object->AddComponent<Image>();
        return object;
    }
    // parse throws on anything that is not JSON, so a malformed answer fails the test as well.
    json Run(std::string_view line) { return json::parse(driver.Execute(line)); }
};

TEST_F(PointerCommandsTest, TypeSetsTheTextAsTypingWouldWithOneChangePerCharacterAndOneEndEdit) {
    // The quotes keep the space inside one argument.
    json reply = Run("type Canvas/Name \"Zoë Rider\"");
    ASSERT_TRUE(reply["ok"]) << reply.dump();
    EXPECT_EQ(reply["text"], "Zoë R");
    EXPECT_EQ(field->text(), "Zoë R");
    // Nine characters are typed and five fit, so there are five events and "ider" raises none.
    EXPECT_EQ(changes, (std::vector<std::string>{"Z", "Zo", "Zoë", "Zoë ", "Zoë R"}))
        << "characters past the limit change nothing";
    EXPECT_EQ(ends, (std::vector<std::string>{"Zoë R"}));

    // The field is full at this point, so typing that merely appended would leave "Zoë R"
    // unchanged.
    ASSERT_TRUE(Run("type Canvas/Name Max")["ok"]);
    EXPECT_EQ(field->text(), "Max") << "typing replaces what the field held";
}

TEST_F(PointerCommandsTest, DragMovesASliderFromItsCentre) {
    // The press is at x 300 and the release at x 200, which is (200 - 100) / 400 = 0.25 along the
    // slider. The 30 sideways to its track must not affect the value.
    json reply = Run("drag Canvas/Volume -100 30");
    ASSERT_TRUE(reply["ok"]) << reply.dump();
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_EQ(reply["value"], 0.25);
}

// The screen is 1280x720 with y downwards, so the slider's centre (300, 200 on the canvas) is at y 520.
TEST_F(PointerCommandsTest, FingersPressAtAWidgetOrAPointAndMoveAndLiftByTheirIds) {
    json down = Run("finger down 4 Canvas/Volume");
    ASSERT_TRUE(down["ok"]) << down.dump();
    EXPECT_EQ(down["widget"], "Volume");
    EXPECT_EQ(down["x"], 300);
    EXPECT_EQ(down["y"], 520);
    // The id alone decides the refusal; the point is a different one.
    EXPECT_EQ(Run("finger down 4 1 1")["error"], "finger 4 is already down");
    // Screen y 220 is canvas y 720 - 220 = 500, the field's centre.
    ASSERT_TRUE(Run("finger down 0 640 220")["ok"]) << "a second finger on the name field";
    // (400 - 100) / 400 = 0.75. Finger 4 still holds the slider although finger 0 went down after
    // it.
    ASSERT_TRUE(Run("finger move 4 400 520")["ok"]);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    ASSERT_TRUE(Run("finger up 0")["ok"]);
    EXPECT_EQ(UserInterface::FocusedField(), field) << "the lifted finger tapped the field";
    ASSERT_TRUE(Run("finger up 4")["ok"]);
    EXPECT_FALSE(Run("finger move 4 1 1")["ok"]);
}

TEST_F(PointerCommandsTest, RefusedCommandsAnswerWhyAndChangeNothing) {
    // Puts Cover, 400 by 100, right over the slider for all the cases below. The bad DX and DY
    // cases therefore also show that the numbers are checked before the covering is.
    GameObject::Find("Canvas")->Child(2)->GetComponent<RectTransform>()->anchoredPosition = {300, 200};
    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"type Canvas/Nobody x", "no object at Canvas/Nobody"},
        {"type Canvas/Volume x", "Volume has no text input"},
        {"type Canvas/Name", "usage: type PATH TEXT"},
        {"drag Canvas/Volume 10", "usage: drag PATH DX DY"},
        {"drag Canvas/Volume ten 0", "DX"},
        {"drag Canvas/Volume 0 1e300", "DY is out of range"},
        {"drag Canvas/Volume 50 0", "Volume is covered by Cover at its centre"},
        {"finger down 0", "usage: finger down ID X Y|PATH"},
        {"finger press 0 1 1", "usage: finger"},
        {"finger down 10 1 1", "ID must be between 0 and 9"},
        {"finger down -1 1 1", "ID must be between 0 and 9"},
        {"finger down 0 x 1", "X is not a number"},
        {"finger down 0 Canvas/Nobody", "no object at Canvas/Nobody"},
        {"finger move 3 1 1", "finger 3 is not down"},
        {"finger up 3", "finger 3 is not down"},
    };
    for (const Case& test : cases) {
        json reply = Run(test.line);
        EXPECT_FALSE(reply["ok"]) << test.line;
        // The expected text need only occur somewhere in the error. An answer without an error
        // reads as "", in which nothing is found, so the check fails instead of throwing.
        EXPECT_NE(reply.value("error", "").find(test.error), std::string::npos) << test.line << ": " << reply;
    }
    // Switched off only after the loop, so that the "type" cases above meet a field that accepts
    // input.
    field->interactable = false;
    EXPECT_EQ(Run("type Canvas/Name x")["error"], "Name is not interactable");
    // The refused commands all ran on the same widgets, so one look at the end covers every one of
    // them.
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(slider->value(), 0.0f);
}

}  // namespace
