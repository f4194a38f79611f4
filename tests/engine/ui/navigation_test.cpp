/*
 * Checks how arrow keys, Enter and Escape work on the user interface without a pointer. The
 * fixture builds a canvas, and the tests put buttons and panels on it, mark an object as Navigable
 * and send keys through UserInterface::Navigate. They then read the focus by name and look at the
 * list of clicked buttons. Navigate's result matters as much as the focus: true means the
 * interface kept the key, false that it is left to the game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Navigable.h"
#include "engine/ui/UserInterface.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Spot {
    const char* name;
    Vector2 position;  // from the canvas centre, y up
};

class NavigationTest : public EngineTest {
  protected:
    GameObject* canvas = nullptr;
    // Button names in the order of their clicks. An empty list shows that moving the focus pressed
    // nothing.
    std::vector<std::string> clicked;

    void SetUp() override {
        Build([&] {
            canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<RectTransform>()->Stretch();
        });
    }
    // The default size is large enough to lie behind the buttons of these layouts; the smaller
    // size is used to cover a single one.
    GameObject* Panel(const std::string& name, GameObject* parent, Vector2 size = {1280, 720}) {
        GameObject* panel = GameObject::Create(name, parent);
        panel->AddComponent<RectTransform>()->sizeDelta = size;
        panel->AddComponent<Image>();
        return panel;
    }
    GameObject* ButtonAt(const std::string& name, Vector2 position, GameObject* parent) {
        GameObject* object = GameObject::Create(name, parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = {120, 60};
        object->AddComponent<Image>();
        // The name is captured by value because the parameter is a reference that may be gone when
        // the click comes. The list is reached through this, so the fixture must outlive the
        // button.
        object->AddComponent<Button>()->onClick.AddListener([this, name] { clicked.push_back(name); });
        return object;
    }
    // Buttons are created in the order of the list, and that order matters: the first is where the
    // focus starts and the earlier one wins a tie.
    GameObject* Layer(const std::vector<Spot>& spots) {
        GameObject* dialog = Panel("Dialog", canvas);
        for (const Spot& spot : spots)
            ButtonAt(spot.name, spot.position, dialog);
        dialog->AddComponent<Navigable>();
        return dialog;
    }
    // Gives "none" when nothing has the focus, so that a test can compare names without checking
    // for null.
    static std::string FocusName() {
        GameObject* focus = UserInterface::NavigationFocus();
        return focus != nullptr ? focus->name() : "none";
    }
};

struct MoveCase {
    const char* what;
    std::vector<Spot> layout;
    std::vector<Key> keys;
    const char* focus;
};

// Restart and Home both lie 140 to the side of Resume and 190 below it, an exact tie for Down.
// Restart is listed first and wins. For Left, Restart is about 54 degrees off the direction and
// still counts.
const std::vector<Spot> kPause{{"Resume", {0, 40}}, {"Restart", {-140, -150}}, {"Home", {140, -150}}};
// Columns and rows are 200 apart. Down, Right, Left, Left goes from L1 to L4, L5, back to L4, and
// stays there because nothing lies further left.
const std::vector<Spot> kGrid{{"L1", {-200, 100}},  {"L2", {0, 100}},  {"L3", {200, 100}},
                              {"L4", {-200, -100}}, {"L5", {0, -100}}, {"L6", {200, -100}}};
// Right of Top, a little lower, sits Side; Bottom is straight below, further away.
const std::vector<Spot> kColumnAndSide{{"Top", {0, 200}}, {"Side", {160, 120}}, {"Bottom", {0, -200}}};

// Distance alone does not decide: from Top, Side is about 179 away and Bottom 400, yet Down must
// choose Bottom because it lies straight below.
TEST_F(NavigationTest, ArrowsMoveTheFocusToTheNearestWidgetThatWay) {
    const MoveCase cases[] = {
        {"a layer starts on its first widget", kPause, {}, "Resume"},
        {"down to a tie takes the earlier", kPause, {Key::Down}, "Restart"},
        {"right along the row", kPause, {Key::Down, Key::Right}, "Home"},
        {"up from the row", kPause, {Key::Down, Key::Right, Key::Up}, "Resume"},
        {"nothing that way keeps the focus", kPause, {Key::Up}, "Resume"},
        {"left reaches the lower row at a wide angle", kPause, {Key::Left}, "Restart"},
        {"the edge of a row keeps the focus", kGrid, {Key::Right, Key::Right, Key::Right}, "L3"},
        {"down keeps the column", kGrid, {Key::Right, Key::Down}, "L5"},
        {"left keeps the row", kGrid, {Key::Down, Key::Right, Key::Left, Key::Left}, "L4"},
        {"down prefers below to beside", kColumnAndSide, {Key::Down}, "Bottom"},
        {"right takes what is beside", kColumnAndSide, {Key::Right}, "Side"},
    };
    // Each case gets a fresh layer, so the focus starts on its first widget again. The old layer
    // is destroyed and a frame run before the next is built, as two layers at once would compete
    // for the keys.
    for (const MoveCase& test : cases) {
        GameObject* layer = Layer(test.layout);
        // True is expected even where the focus stays put, as with Up from Resume: a layer takes
        // the arrow whether or not it leads anywhere.
        for (Key key : test.keys)
            EXPECT_TRUE(UserInterface::Navigate(key)) << test.what;
        EXPECT_EQ(FocusName(), test.focus) << test.what;
        EXPECT_TRUE(clicked.empty()) << test.what;
        GameObject::Destroy(layer);
        Step();
    }
}

TEST_F(NavigationTest, TheLayerIsTheTopmostShownNavigableAndWithoutOneKeysAreTheGames) {
    // A button alone makes no layer. Until something is marked Navigable, both the arrows and
    // Enter are turned down.
    ButtonAt("Pause", {500, 300}, canvas);
    EXPECT_EQ(UserInterface::NavigationLayer(), nullptr);
    EXPECT_FALSE(UserInterface::Navigate(Key::Down)) << "the HUD's arrows drive";
    EXPECT_FALSE(UserInterface::Navigate(Key::Enter));

    canvas->AddComponent<Navigable>();
    EXPECT_EQ(FocusName(), "Pause") << "a marked canvas is a layer";
    GameObject* dialog = Layer({{"Yes", {-100, 0}}, {"No", {100, 0}}});
    EXPECT_EQ(UserInterface::NavigationLayer(), dialog) << "a dialog inside the canvas is above it";
    EXPECT_EQ(FocusName(), "Yes");
    UserInterface::Navigate(Key::Up);
    EXPECT_EQ(FocusName(), "Yes") << "the canvas's button is not reached from the dialog";

    GameObject* front = GameObject::Create("Front");
    auto* frontCanvas = front->AddComponent<Canvas>();
    // Front is created after the dialog, so creation order alone would put it on top. The negative
    // sorting order has to outweigh that.
    frontCanvas->sortingOrder = -1;
    front->AddComponent<RectTransform>()->Stretch();
    ButtonAt("Close", {0, -300}, front);
    front->AddComponent<Navigable>();
    EXPECT_EQ(UserInterface::NavigationLayer(), dialog) << "a canvas later in the scene but sorted below";
    frontCanvas->sortingOrder = 5;
    EXPECT_EQ(UserInterface::NavigationLayer(), front) << "a higher sorting order is in front";
    front->SetActive(false);

    // Moves off the first widget, so that showing the dialog again can be told apart from keeping
    // the old focus: it must return to Yes, not No.
    UserInterface::Navigate(Key::Right);
    EXPECT_EQ(FocusName(), "No");
    dialog->SetActive(false);
    EXPECT_EQ(FocusName(), "Pause") << "the canvas again once the dialog hides";
    dialog->SetActive(true);
    EXPECT_EQ(FocusName(), "Yes") << "a dialog shown again starts on its first widget";
}

// A question whose safe answer is not its first button starts on that answer, and on the next one
// named when it cannot be reached; a named widget outside the layer is not taken.
TEST_F(NavigationTest, ALayerStartsOnTheFirstReachableWidgetItNames) {
    GameObject* dialog = Layer({{"Yes", {-100, 0}}, {"No", {100, 0}}, {"Buy", {100, -100}}});
    GameObject* outside = ButtonAt("Outside", {0, 300}, canvas);
    auto* layer = dialog->GetComponent<Navigable>();
    // The list is tried in order. Outside comes first but does not belong to the dialog, so No is
    // taken; Buy gets its turn only once No is hidden.
    layer->firstFocus = {outside, dialog->FindChild("No"), dialog->FindChild("Buy")};
    EXPECT_EQ(FocusName(), "No");
    UserInterface::Navigate(Key::Left);
    EXPECT_EQ(FocusName(), "Yes");
    dialog->SetActive(false);
    dialog->SetActive(true);
    EXPECT_EQ(FocusName(), "No") << "shown again, it starts there again";
    dialog->FindChild("No")->SetActive(false);
    EXPECT_EQ(FocusName(), "Buy");
    dialog->FindChild("Buy")->SetActive(false);
    EXPECT_EQ(FocusName(), "Yes") << "none of them reachable: the first widget";
}

// Three buttons are each ruled out in a different way: Locked is not interactable, Decor takes no
// raycasts and Covered lies under a panel. That leaves Ok, the last in the list, as the starting
// focus.
TEST_F(NavigationTest, OnlyWidgetsATapWouldReachCanBeFocused) {
    GameObject* dialog =
        Layer({{"Locked", {-300, 0}}, {"Decor", {-100, 0}}, {"Covered", {100, 0}}, {"Ok", {300, 0}}});
    dialog->FindChild("Locked")->GetComponent<Button>()->interactable = false;
    dialog->FindChild("Decor")->GetComponent<Image>()->raycastTarget = false;
    // Made after the buttons, so it lies above them. Centred on x = 100 and 200 wide, it spans 0
    // to 200 and hides Covered, which spans 40 to 160, but not Ok, which begins at 240.
    GameObject* cover = Panel("Cover", dialog, {200, 200});
    cover->GetComponent<RectTransform>()->anchoredPosition = {100, 0};
    EXPECT_EQ(FocusName(), "Ok");
    UserInterface::Navigate(Key::Left);
    EXPECT_EQ(FocusName(), "Ok");

    // With the panel gone the same key that just did nothing reaches Covered, so the cover was the
    // only thing in the way.
    cover->SetActive(false);
    UserInterface::Navigate(Key::Left);
    EXPECT_EQ(FocusName(), "Covered");
    dialog->FindChild("Covered")->SetActive(false);
    EXPECT_EQ(FocusName(), "Ok") << "a hidden widget loses the focus to the first one left";
    // No widget can take the focus now, but the layer is still shown, so Enter is kept and clicks
    // nothing.
    dialog->FindChild("Ok")->GetComponent<Button>()->interactable = false;
    EXPECT_EQ(FocusName(), "none");
    EXPECT_TRUE(UserInterface::Navigate(Key::Enter)) << "the dialog still keeps the keys from the game";
    EXPECT_TRUE(clicked.empty());
}

TEST_F(NavigationTest, EnterUsesTheFocusedWidgetAsATapWould) {
    GameObject* dialog = Layer({{"Play", {0, 200}}});
    // Builds the part the widgets have in common and leaves the control itself to the caller. They
    // stand in one column 100 apart, so each Down moves to the next.
    auto widget = [&](const char* name, Vector2 position) {
        GameObject* object = GameObject::Create(name, dialog);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = {300, 60};
        object->AddComponent<Image>();
        return object;
    };
    auto* toggle = widget("Sound", {0, 100})->AddComponent<Toggle>();
    auto* slider = widget("Volume", {0, 0})->AddComponent<Slider>();
    auto* field = widget("Name", {0, -100})->AddComponent<InputField>();
    slider->SetValue(0.5f);

    UserInterface::Navigate(Key::Enter);
    EXPECT_EQ(clicked, std::vector<std::string>{"Play"});
    UserInterface::Navigate(Key::Down);
    UserInterface::Navigate(Key::Enter);
    EXPECT_TRUE(toggle->isOn());
    UserInterface::Navigate(Key::Down);
    // Two steps of 0.1 take the slider from 0.5 to 0.7, and Left takes it back to 0.6. The sums
    // are floats, hence the tolerance. Up and down still move the focus, which is how the test
    // gets away from the slider.
    UserInterface::Navigate(Key::Right);
    UserInterface::Navigate(Key::Right);
    EXPECT_NEAR(slider->value(), 0.7f, 1e-5f);
    UserInterface::Navigate(Key::Left);
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5f) << "left and right step the slider, not the focus";
    EXPECT_EQ(FocusName(), "Volume");
    UserInterface::Navigate(Key::Down);
    UserInterface::Navigate(Key::Enter);
    EXPECT_EQ(UserInterface::FocusedField(), field);
    // Checked while the text field is being edited: even then Escape is not taken by the
    // navigation.
    EXPECT_FALSE(UserInterface::Navigate(Key::Escape)) << "the back key stays the game's";
}

}  // namespace
