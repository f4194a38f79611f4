/*
 * Feeds hand-made SDL events to the input mapper and checks what the game and its widgets then
 * see. The first part is a table test of the function that turns held controls into axes. The rest
 * uses a mapper with a headless game: Feed passes one event, FinishEvents closes the batch and
 * brings the axes up to date, and Step runs the frame in which a behaviour can see the presses.
 * Clicks, drags and typing reach a widget while their event is fed, so those checks need no step.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "app/window/InputMapper.h"
#include "engine/ui/Navigable.h"
#include "engine/ui/UserInterface.h"
#include "platform/vehicle/PedalControl.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GameFixture.h"

namespace {

using window::AxesFrom;
using window::HeldControls;
using window::PlayerAxes;

// One row of the table. Its description is also the source of the test's name, so two rows must
// still differ once everything but letters and digits has become an underscore.
struct AxesCase {
    const char* what;
    HeldControls held;
    PlayerAxes expected;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside AxesCase;
// without it a failing row would be printed as raw bytes.
void PrintTo(const AxesCase& c, std::ostream* out) {
    *out << c.what;
}

// "nothing held" names its test nothing_held.
std::string TestName(const ::testing::TestParamInfo<AxesCase>& info) {
    std::string name = info.param.what;
    for (char& c : name) {
        // The cast is needed because std::isalnum is undefined for negative values, which a plain
        // char can hold for a letter outside ASCII.
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

class AxesTest : public ::testing::TestWithParam<AxesCase> {};

// Fields a row leaves out keep their defaults. SDL's stick y is negative when pushed up, so a
// stickY of -1 is expected as vertical 1, and a key and a stick pushed the same way give 1, not 2.
TEST_P(AxesTest, KeyboardAndGamepadGiveThePlayersAxes) {
    EXPECT_EQ(AxesFrom(GetParam().held), GetParam().expected) << GetParam().what;
}

// Fields: throttle, brake, steer, boost, handbrake, horizontal, vertical.
INSTANTIATE_TEST_SUITE_P(
    Controls, AxesTest,
    ::testing::Values(
        AxesCase{"nothing held", {}, {}},
        AxesCase{"up drives and walks forward", {.up = true}, {1, 0, 0, 0, 0, 0, 1}},
        AxesCase{"down brakes and walks back", {.down = true}, {0, 1, 0, 0, 0, 0, -1}},
        AxesCase{"left and right together cancel", {.left = true, .right = true}, {}},
        AxesCase{"right steers and walks right", {.right = true}, {0, 0, 1, 0, 0, 1, 0}},
        AxesCase{"shift is a full boost", {.boost = true}, {0, 0, 0, 2, 0, 0, 0}},
        AxesCase{"space is the hand brake", {.handbrake = true}, {0, 0, 0, 0, 1, 0, 0}},
        AxesCase{"a stick inside its dead zone does nothing", {.stickX = 0.15f, .stickY = -0.1f}, {}},
        AxesCase{"a full stick up-left", {.stickX = -1, .stickY = -1}, {0, 0, -1, 0, 0, -1, 1}},
        AxesCase{"key and stick together stay in range", {.right = true, .stickX = 1}, {0, 0, 1, 0, 0, 1, 0}},
        AxesCase{"triggers are throttle and brake",
                 {.throttleTrigger = 0.5f, .brakeTrigger = 0.25f},
                 {0.5f, 0.25f, 0, 0, 0, 0, 0}}),
    TestName);

// The key is named by its scancode, its place on the keyboard, so the tests do not depend on a
// keyboard layout.
SDL_Event Key(SDL_Scancode code, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.keysym.scancode = code;
    return event;
}

// SDL_Event is a union whose motion and button members hold x and y in different places, so the
// type decides which of them is filled in. Positions are cut to whole pixels.
SDL_Event Mouse(Uint32 type, float x, float y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = static_cast<Sint32>(x);
        event.motion.y = static_cast<Sint32>(y);
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<Sint32>(x);
        event.button.y = static_cast<Sint32>(y);
    }
    return event;
}

// Takes window pixels and divides them, because SDL reports a touch as a fraction of the window:
// (1075, 575) becomes about (0.84, 0.80). The default device stands for a touch screen, as opposed
// to SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x / 1280;
    event.tfinger.y = y / 720;
    return event;
}

// Presses are seen only during the frame that follows them: a behaviour notes them then.
class PressProbe : public engine::Behaviour {
  public:
    // Both flags stay true once set, so a test may look at them after later frames; one that waits
    // for a second press has to clear the flag first.
    bool escape = false, pointer = false;
    void Update() override {
        escape = escape || engine::Input::GetKeyDown(engine::Key::Escape);
        pointer = pointer || engine::Input::GetMouseButtonDown(0);
    }
};

class InputMapperTest : public GameTest {
  protected:
    // Finger divides by this same size and Widget measures from its height, both with the numbers
    // written out, so the three have to change together.
    const engine::Vector2 screen{1280, 720};
    window::InputMapper mapper;

    void Feed(const SDL_Event& event) { mapper.Handle(event, screen); }

    // A widget filling a rectangle of a 1280x720 canvas, given by its screen corners; its parent fills
    // the canvas.
    engine::GameObject* Widget(const char* name, engine::Vector2 topLeft, engine::Vector2 size,
                               engine::GameObject* parent = nullptr) {
        // The first widget makes the canvas and later ones share it, so that all of them belong to
        // one layout.
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        if (canvas == nullptr) {
            canvas = engine::GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
        }
        engine::GameObject* object = engine::GameObject::Create(name, parent != nullptr ? parent : canvas);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        // Anchors and pivot are at the parent's bottom left, where y grows upward, so the distance
        // from the top is turned round: a widget at y 100 and 40 high gets 720 - 100 - 40 = 580.
        rect->anchoredPosition = {topLeft.x, 720 - topLeft.y - size.y};
        rect->sizeDelta = size;
        object->AddComponent<engine::Image>();
        return object;
    }
};

TEST_F(InputMapperTest, KeysReachTheGameAsPressesHeldKeysAndAxes) {
    PressProbe* probe = nullptr;
    Build([&] { probe = engine::GameObject::Create("Probe")->AddComponent<PressProbe>(); });
    Feed(Key(SDL_SCANCODE_W, true));
    Feed(Key(SDL_SCANCODE_ESCAPE, true));
    // Has to come before the step: it turns the held W into axes, and the step then runs the
    // probe's Update in the frame that shows the Escape press.
    mapper.FinishEvents();
    Step();
    EXPECT_TRUE(engine::Input::GetKey(engine::Key::W));
    EXPECT_TRUE(probe->escape);
    EXPECT_EQ(engine::Input::GetAxis("Throttle"), 1.0f);
    EXPECT_EQ(engine::Input::GetAxis("Vertical"), 1.0f);

    Feed(Key(SDL_SCANCODE_W, false));
    mapper.FinishEvents();
    Step();
    EXPECT_FALSE(engine::Input::GetKey(engine::Key::W));
    EXPECT_EQ(engine::Input::GetAxis("Throttle"), 0.0f);
}

TEST_F(InputMapperTest, KeyboardLeftAloneDoesNotOverwriteAnOnScreenJoystick) {
    Build([] {});
    mapper.FinishEvents();
    runtime().input().SetAxis("Horizontal", -0.7f);  // what a touch joystick writes while dragged
    // With nothing held the mapper has to leave the axis alone; writing its own 0 here would stop
    // a car steered by touch.
    mapper.FinishEvents();
    EXPECT_EQ(engine::Input::GetAxis("Horizontal"), -0.7f);
}

// The widgets' behaviour is the engine's (tests/engine/ui_test.cpp); here: the window's events reach it.
TEST_F(InputMapperTest, MouseAndTextEventsReachTheWidgetsAndTypingKeepsKeysFromTheGame) {
    engine::Slider* slider = nullptr;
    engine::InputField* field = nullptr;
    std::string ended;
    Build([&] {
        slider = Widget("Slider", {100, 100}, {400, 40})->AddComponent<engine::Slider>();
        field = Widget("Field", {100, 300}, {400, 60})->AddComponent<engine::InputField>();
    });
    field->onEndEdit.AddListener([&](const std::string& text) { ended = text; });
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 200, 120));
    Feed(Mouse(SDL_MOUSEMOTION, 400, 120));
    Feed(Mouse(SDL_MOUSEBUTTONUP, 400, 120));
    // The slider spans x 100 to 500, so a release at 400 gives (400 - 100) / 400 = 0.75; the press
    // at 200 alone would give 0.25.
    EXPECT_NEAR(slider->value(), 0.75f, 0.01f);

    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 300, 330));
    Feed(Mouse(SDL_MOUSEBUTTONUP, 300, 330));
    // Stops the test if the click gave no focus, since all the typing below depends on it.
    ASSERT_EQ(engine::UserInterface::FocusedField(), field);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The é takes two bytes in UTF-8 and has to arrive whole. The backspace then removes just the
    // x, and the W key adds no letter, because text comes from SDL_TEXTINPUT and not from key
    // presses.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "wéx");
    Feed(text);
    Feed(Key(SDL_SCANCODE_BACKSPACE, true));
    Feed(Key(SDL_SCANCODE_W, true));
    mapper.FinishEvents();
    Step();
    EXPECT_EQ(field->text(), "wé");
    EXPECT_FALSE(engine::Input::GetKey(engine::Key::W)) << "keys typed into a field are not the game's";
    EXPECT_EQ(engine::Input::GetAxis("Throttle"), 0.0f);
    // Return ends the edit while its event is handled: the focus is gone and the listener has run
    // before any FinishEvents or step.
    Feed(Key(SDL_SCANCODE_RETURN, true));
    EXPECT_EQ(engine::UserInterface::FocusedField(), nullptr);
    EXPECT_EQ(ended, "wé");
}

TEST_F(InputMapperTest, GamepadBAndBackAreTheBackKeyAndXTheHandBrake) {
    PressProbe* probe = nullptr;
    Build([&] { probe = engine::GameObject::Create("Probe")->AddComponent<PressProbe>(); });
    for (auto button : {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK}) {
        // Without this reset the second button would pass on the first one's press.
        probe->escape = false;
        SDL_Event pad{};
        pad.type = SDL_CONTROLLERBUTTONDOWN;
        pad.cbutton.button = static_cast<Uint8>(button);
        Feed(pad);
        mapper.FinishEvents();
        Step();
        EXPECT_TRUE(probe->escape) << SDL_GameControllerGetStringForButton(button);
        EXPECT_EQ(engine::Input::GetAxis("Handbrake"), 0.0f) << SDL_GameControllerGetStringForButton(button);
        pad.type = SDL_CONTROLLERBUTTONUP;
        Feed(pad);
        // Runs a frame with the button up, so that the next button's press counts as a new one.
        Step();
    }
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_X;
    Feed(pad);
    mapper.FinishEvents();
    EXPECT_EQ(engine::Input::GetAxis("Handbrake"), 1.0f);
}

SDL_Event Pad(SDL_GameControllerButton button, bool down) {
    SDL_Event pad{};
    pad.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    pad.cbutton.button = static_cast<Uint8>(button);
    return pad;
}

TEST_F(InputMapperTest, WhileADialogShowsKeysAndTheGamepadMoveThroughItAndTheArrowsDriveNothing) {
    engine::GameObject* dialog = nullptr;
    std::vector<std::string> clicked;
    Build([&] {
        dialog = Widget("Dialog", {0, 0}, {1280, 720});
        for (const char* name : {"Yes", "No"}) {
            engine::GameObject* button =
                Widget(name, {name[0] == 'Y' ? 200.0f : 800.0f, 300}, {200, 80}, dialog);
            // The name is captured by value because the loop variable is gone by the time of a
            // click; the list outlives the clicks and is captured by reference.
            button->AddComponent<engine::Button>()->onClick.AddListener(
                [&clicked, name] { clicked.push_back(name); });
        }
        // Hidden before it becomes navigable, so that the first check below runs with no dialog
        // showing.
        dialog->SetActive(false);
        dialog->AddComponent<engine::Navigable>();
    });
    // Follows the focus pointer without a check, so call it only while the dialog is shown and one
    // of its buttons has the focus.
    auto focus = [] { return engine::UserInterface::NavigationFocus()->name(); };
    Feed(Key(SDL_SCANCODE_UP, true));
    mapper.FinishEvents();
    EXPECT_EQ(engine::Input::GetAxis("Throttle"), 1.0f) << "no dialog: the arrows drive";

    dialog->SetActive(true);
    // No key event comes in between: FinishEvents itself has to notice the dialog and drop the
    // arrow that is still held.
    mapper.FinishEvents();
    EXPECT_EQ(engine::Input::GetAxis("Throttle"), 0.0f) << "an arrow held from before drives nothing now";
    // Yes lies at x 200 and No at 800, so Right has to end on No, and the same key must not steer.
    Feed(Key(SDL_SCANCODE_RIGHT, true));
    mapper.FinishEvents();
    EXPECT_EQ(focus(), "No");
    EXPECT_EQ(engine::Input::GetAxis("Steer"), 0.0f);
    Feed(Key(SDL_SCANCODE_RIGHT, false));
    Feed(Key(SDL_SCANCODE_RETURN, true));
    EXPECT_EQ(clicked, std::vector<std::string>{"No"});

    Feed(Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
    mapper.FinishEvents();
    EXPECT_EQ(focus(), "Yes");
    EXPECT_EQ(engine::Input::GetAxis("Steer"), 0.0f);
    Feed(Pad(SDL_CONTROLLER_BUTTON_A, true));
    mapper.FinishEvents();
    EXPECT_EQ(clicked, (std::vector<std::string>{"No", "Yes"}));
    EXPECT_EQ(engine::Input::GetAxis("Boost"), 0.0f) << "A used on the dialog is no boost";
    // A and the D-pad are let go here, but the Up key from the start is still held, which the last
    // check of this test relies on.
    Feed(Pad(SDL_CONTROLLER_BUTTON_A, false));
    Feed(Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false));

    EXPECT_EQ(mapper.shownFocus(), engine::UserInterface::NavigationFocus()) << "outlined after the keys";
    Feed(Mouse(SDL_MOUSEMOTION, 10, 10));
    EXPECT_EQ(mapper.shownFocus(), nullptr) << "hidden again once the mouse moves";

    dialog->SetActive(false);
    mapper.FinishEvents();
    EXPECT_EQ(engine::Input::GetAxis("Throttle"), 1.0f)
        << "the arrow still held drives once the dialog is gone";
}

TEST_F(InputMapperTest, ThePointerPositionReachesTheGameWithYUp) {
    PressProbe* probe = nullptr;
    Build([&] { probe = engine::GameObject::Create("Probe")->AddComponent<PressProbe>(); });
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    Step();
    EXPECT_TRUE(probe->pointer);
    // The window counts y from the top and the game from the bottom: 720 - 20 = 700.
    EXPECT_EQ(engine::Input::MousePosition(), (engine::Vector2{10, 700}));
}

// The widgets' side of several fingers is the engine's (tests/engine/ui/ui_test.cpp); here: SDL's finger
// events reach it, each finger on its own, and the copies SDL makes between touch and mouse do not; losing
// the focus lifts every finger.
TEST_F(InputMapperTest, EachFingerHoldsItsOwnControlAndSdlsTouchMouseCopiesAreIgnored) {
    platform::vehicle::PedalControl *gas = nullptr, *steer = nullptr;
    engine::Slider* slider = nullptr;
    Build([&] {
        gas = Widget("Gas", {1000, 500}, {150, 150})->AddComponent<platform::vehicle::PedalControl>();
        gas->axis = platform::vehicle::kThrottleAxis;
        steer = Widget("Left", {100, 500}, {150, 150})->AddComponent<platform::vehicle::PedalControl>();
        steer->axis = platform::vehicle::kSteerAxis;
        steer->heldValue = -1;
        slider = Widget("Slider", {100, 100}, {400, 40})->AddComponent<engine::Slider>();
    });
    // Both fingers land on the middle of a pad: 1000 + 75 and 100 + 75 across, 500 + 75 down.
    Feed(Finger(SDL_FINGERDOWN, 71, 1075, 575));
    Feed(Finger(SDL_FINGERDOWN, 72, 175, 575));
    EXPECT_TRUE(gas->IsHeld());
    EXPECT_TRUE(steer->IsHeld());
    // The pad ends at x 250, so 400 is clearly outside it, and only the control held by finger 72
    // may let go.
    Feed(Finger(SDL_FINGERMOTION, 72, 400, 575));  // the steering thumb slides off its pad
    EXPECT_FALSE(steer->IsHeld());
    EXPECT_TRUE(gas->IsHeld());
    Feed(Finger(SDL_FINGERUP, 71, 1075, 575));
    EXPECT_FALSE(gas->IsHeld());

    // Aimed at the slider, where a real press at x 400 would set 0.75, so a value still at 0 shows
    // that the copy was dropped.
    SDL_Event copied = Mouse(SDL_MOUSEBUTTONDOWN, 400, 120);
    copied.button.which = SDL_TOUCH_MOUSEID;
    Feed(copied);
    EXPECT_EQ(slider->value(), 0) << "a mouse press SDL made from a finger";
    // Finger 71 has already been lifted, so if the pad were held now it could only be through this
    // touch.
    Feed(Finger(SDL_FINGERDOWN, 73, 1075, 575, SDL_MOUSE_TOUCHID));
    EXPECT_FALSE(gas->IsHeld()) << "a touch SDL made from the mouse";

    // No SDL_FINGERUP follows for this finger, so the loss of focus alone has to release the pad.
    Feed(Finger(SDL_FINGERDOWN, 74, 1075, 575));
    SDL_Event away{};
    away.type = SDL_WINDOWEVENT;
    away.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Feed(away);
    EXPECT_FALSE(gas->IsHeld()) << "a finger whose release went to another window";
}

}  // namespace
