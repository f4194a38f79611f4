/*
 * Checks how raw SDL events and held controls become the game's input. The parameterised cases
 * test the pure step from held controls to axes with no game running. The mapper tests feed it
 * made-up SDL events and look at the result on the engine's side: keys and axes after FinishEvents
 * and a Step, widgets straight after the event. Screen coordinates run down from the top while the
 * canvas and the game count up from the bottom, so the helpers and expectations convert between
 * them.
 */
#include <gtest/gtest.h>

#include "app/window/InputMapper.h"
#include "engine/ui/UserInterface.h"
#include "support/GameFixture.h"

namespace {

using window::AxesFrom;
using window::HeldControls;
using window::PlayerAxes;

// The controls a case doesn't name keep their defaults, so each row shows only what is held. The
// text in what appears when the row fails.
struct AxesCase {
    const char* what;
    HeldControls held;
    PlayerAxes expected;
};

class AxesTest : public ::testing::TestWithParam<AxesCase> {};

TEST_P(AxesTest, KeyboardAndGamepadGiveThePlayersAxes) {
    // Compares all seven axes exactly, so a control that leaks into an axis it shouldn't touch
    // fails too.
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
    [](const auto& info) { return "case" + std::to_string(info.index); });

// SDL_Event is a union, so it is zeroed first and then filled through its key member. Only the
// scancode is set, which means the mapper has to recognise keys by physical position and not by
// the layout's symbol.
SDL_Event Key(SDL_Scancode code, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.keysym.scancode = code;
    return event;
}

// Motion and button events lay out their coordinates differently within the union, so x and y must
// go into the member that matches the type. They are window pixels with y down.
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

// Presses are seen only during the frame that follows them: a behaviour notes them then.
class PressProbe : public engine::Behaviour {
  public:
    // Latched with "or" in Update, so a press seen in one frame can still be read after later
    // frames.
    bool escape = false, pointer = false;
    void Update() override {
        escape = escape || engine::Input::GetKeyDown(engine::Key::Escape);
        pointer = pointer || engine::Input::GetMouseButtonDown(0);
    }
};

class InputMapperTest : public GameTest {
  protected:
    // The same size as the canvas the widgets are laid out for, so one pixel is one canvas unit.
    const engine::Vector2 screen{1280, 720};
    window::InputMapper mapper;

    void Feed(const SDL_Event& event, bool typing = false) { mapper.Handle(event, screen, false, typing); }

    // A widget filling a rectangle of a 1280x720 canvas, given by its screen corners.
    engine::GameObject* Widget(const char* name, engine::Vector2 topLeft, engine::Vector2 size) {
        // The first widget creates the canvas and later ones find it, so all widgets of a test
        // share one.
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        if (canvas == nullptr) {
            canvas = engine::GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
        }
        engine::GameObject* object = engine::GameObject::Create(name, canvas);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        // Turns a top edge measured downwards into a bottom edge measured upwards. For the slider
        // at y 100 with height 40 that is 720 - 100 - 40 = 580.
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
    // Closes the frame's batch of events, and so comes after the last Feed and before the Step in
    // which the game reads the result.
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
    // Letting go must write a zero once, or the car would keep its throttle; the next test covers
    // the keyboard that was never touched.
    EXPECT_EQ(engine::Input::GetAxis("Throttle"), 0.0f);
}

TEST_F(InputMapperTest, KeyboardLeftAloneDoesNotOverwriteAnOnScreenJoystick) {
    Build([] {});
    // Settles the mapper with nothing held. The second call then sees no change in the keyboard
    // and must leave the axis as the joystick set it.
    mapper.FinishEvents();
    runtime().input().SetAxis("Horizontal", -0.7f);  // what a touch joystick writes while dragged
    mapper.FinishEvents();
    EXPECT_EQ(engine::Input::GetAxis("Horizontal"), -0.7f);
}

TEST_F(InputMapperTest, WhileTypingKeysGoToTheTextNotTheGame) {
    Build([] {});
    Feed(Key(SDL_SCANCODE_W, true), true);
    Feed(Key(SDL_SCANCODE_RETURN, true), true);
    mapper.FinishEvents();
    Step();
    EXPECT_FALSE(engine::Input::GetKey(engine::Key::W));
    EXPECT_EQ(engine::Input::GetAxis("Throttle"), 0.0f);
    // Return pressed while typing ends the edit, and the mapper reports that here instead of
    // passing the key to the game.
    EXPECT_TRUE(mapper.TakeEndEdit());
}

TEST_F(InputMapperTest, SlidersFollowTheDragTogglesFlipAndTextFieldsAskToBeEdited) {
    engine::Slider* slider = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::InputField* field = nullptr;
    Build([&] {
        slider = Widget("Slider", {100, 100}, {400, 40})->AddComponent<engine::Slider>();
        toggle = Widget("Toggle", {100, 200}, {40, 40})->AddComponent<engine::Toggle>();
        field = Widget("Field", {100, 300}, {400, 60})->AddComponent<engine::InputField>();
    });
    // The slider spans x 100 to 500, so a press at 200 gives (200 - 100) / 400 = 0.25. The value
    // is set by the press itself, with no Step needed.
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 200, 120));
    EXPECT_NEAR(slider->value(), 0.25f, 0.01f);
    // This point is right of the slider and well below it, so the drag must stay with the widget
    // where it began, and the value is clamped to 1.
    Feed(Mouse(SDL_MOUSEMOTION, 700, 300));
    EXPECT_EQ(slider->value(), 1.0f) << "a drag past the end holds the maximum";
    Feed(Mouse(SDL_MOUSEBUTTONUP, 700, 300));
    // Back at the slider's left end, where a drag still in progress would pull the value down to
    // 0.
    Feed(Mouse(SDL_MOUSEMOTION, 100, 120));
    EXPECT_EQ(slider->value(), 1.0f) << "moving after the release changes nothing";

    // Pressed and released inside the toggle's square, x 100 to 140 and y 200 to 240, which makes
    // a full click and one flip.
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 120, 220));
    Feed(Mouse(SDL_MOUSEBUTTONUP, 120, 220));
    EXPECT_TRUE(toggle->isOn());
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 120, 220));
    Feed(Mouse(SDL_MOUSEBUTTONUP, 600, 600));
    EXPECT_TRUE(toggle->isOn()) << "released away from the toggle: no flip";

    // The clicks on the slider and toggle must not have left a request to edit text.
    EXPECT_EQ(mapper.TakeEditRequest(), nullptr);
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 300, 330));
    Feed(Mouse(SDL_MOUSEBUTTONUP, 300, 330));
    EXPECT_EQ(mapper.TakeEditRequest(), field);
    // Taking the request clears it, so one click starts one edit.
    EXPECT_EQ(mapper.TakeEditRequest(), nullptr);
}

TEST_F(InputMapperTest, ThePointerPositionReachesTheGameWithYUp) {
    PressProbe* probe = nullptr;
    Build([&] { probe = engine::GameObject::Create("Probe")->AddComponent<PressProbe>(); });
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    // The probe looks for the press in Update, so a frame has to run before it can be noted.
    Step();
    EXPECT_TRUE(probe->pointer);
    // 20 pixels below the top of a 720 high screen is 720 - 20 = 700 from the bottom; x is
    // unchanged.
    EXPECT_EQ(engine::Input::MousePosition(), (engine::Vector2{10, 700}));
}

}  // namespace
