/*
 * Turns the words of the type, drag and finger commands into calls on engine::UserInterface and
 * answers with the resulting fields. Words that cannot be used end a command by throwing
 * CommandError from the helpers, while a failed Type or Drag comes back as an error reply through
 * Answer. No finger state is kept here: Finger asks the engine where a finger is on every call, so
 * a down has to come before a move or up with the same ID.
 */
#include "app/driver/PointerCommands.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "app/driver/AutomationDriver.h"
#include "app/driver/CommandWords.h"
#include "engine/objects/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UserInterface.h"

namespace driver {
namespace {

void ExpectWords(const Arguments& arguments, size_t count, const char* usage) {
    if (arguments.size() != count)
        throw CommandError(std::string("usage: ") + usage);
}

// Gives a reference that is never null, so callers can use the widget without a check of their
// own.
engine::GameObject& WidgetAt(const std::string& path) {
    engine::GameObject* object = engine::HeadlessRuntime::FindPath(path);
    if (object == nullptr)
        throw CommandError("no object at " + path);
    return *object;
}

// The range is checked before the cast because converting a double beyond what a float holds is
// undefined; 1e39, for example, is refused.
float Distance(const std::string& word, const char* what) {
    double value = ParseNumber(word, what);
    if (std::abs(value) > std::numeric_limits<float>::max())
        throw CommandError(std::string(what) + " is out of range: \"" + word + "\"");
    return static_cast<float>(value);
}

// Callers build the fields before the outcome is looked at, so on failure they are dropped and
// only the error is sent.
Reply Answer(const engine::UserInterface::TapResult& result, nlohmann::ordered_json fields) {
    if (!result.ok)
        return Reply::Error(result.error);
    return Reply::Ok(std::move(fields));
}

constexpr int kFingers = 10;

// The screen fingers touch: the window's, or in a headless run the canvases' usual reference size.
engine::Vector2 FingerScreen() {
    engine::Vector2 screen = engine::Canvas::ScreenSize();
    return screen.x > 0 ? screen : engine::Vector2{1280, 720};
}

int FingerId(const std::string& word) {
    int finger = ParseInteger(word, "ID");
    if (finger < 0 || finger >= kFingers)
        throw CommandError("ID must be between 0 and " + std::to_string(kFingers - 1));
    return finger;
}

// Expects three or four words, which Finger checks first: four give X and Y directly, three give a
// path whose widget's centre is used. The screen must be the one later passed to the engine, or
// the centre would be worked out for another size.
engine::Vector2 FingerPoint(const Arguments& arguments, engine::Vector2 screen) {
    if (arguments.size() == 4)
        return {Distance(arguments[2], "X"), Distance(arguments[3], "Y")};
    engine::GameObject& object = WidgetAt(arguments[2]);
    if (!object.activeInHierarchy())
        throw CommandError(object.name() + " is not active");
    std::optional<engine::Vector2> centre = engine::UserInterface::CentreOnScreen(object, screen);
    if (!centre)
        throw CommandError(object.name() + " is not a widget on a canvas");
    return *centre;
}

nlohmann::ordered_json FingerFields(int finger, engine::Vector2 at) {
    return {{"finger", finger}, {"x", at.x}, {"y", at.y}};
}

Reply Finger(const Arguments& arguments) {
    constexpr const char* kUsage = "finger down ID X Y|PATH, finger move ID X Y, finger up ID";
    if (arguments.size() < 2)
        throw CommandError(std::string("usage: ") + kUsage);
    const std::string& action = arguments[0];
    const int finger = FingerId(arguments[1]);
    const engine::Vector2 screen = FingerScreen();
    const std::optional<engine::Vector2> held = engine::UserInterface::FingerAt(finger);
    const bool down = held.has_value();
    if (action == "down" && (arguments.size() == 3 || arguments.size() == 4)) {
        if (down)
            throw CommandError("finger " + arguments[1] + " is already down");
        const engine::Vector2 at = FingerPoint(arguments, screen);
        // The hit test and the copy of the name come before FingerDown, so the reply tells what
        // lay under the finger before the press could change the scene. With nothing there the
        // name is empty.
        const engine::GameObject* under = engine::UserInterface::HitTest(at, screen);
        nlohmann::ordered_json fields = FingerFields(finger, at);
        fields["widget"] = under != nullptr ? under->name() : "";
        engine::UserInterface::FingerDown(finger, at, screen);
        return Reply::Ok(std::move(fields));
    }
    if (action == "move" && arguments.size() == 4) {
        if (!down)
            throw CommandError("finger " + arguments[1] + " is not down");
        const engine::Vector2 at{Distance(arguments[2], "X"), Distance(arguments[3], "Y")};
        engine::UserInterface::FingerMove(finger, at, screen);
        return Reply::Ok(FingerFields(finger, at));
    }
    if (action == "up" && arguments.size() == 2) {
        if (!down)
            throw CommandError("finger " + arguments[1] + " is not down");
        // An up carries no coordinates, so the finger lifts where the engine last held it.
        engine::UserInterface::FingerUp(finger, *held, screen);
        return Reply::Ok({{"finger", finger}});
    }
    // Reached by an unknown action and also by a known one with the wrong number of words, such as
    // "finger up 0 5 5".
    throw CommandError(std::string("usage: ") + kUsage);
}

}  // namespace

void RegisterPointerCommands(AutomationDriver& automation) {
    automation.RegisterCommand("type", [](const Arguments& arguments) {
        ExpectWords(arguments, 2, "type PATH TEXT");
        engine::GameObject& object = WidgetAt(arguments[0]);
        auto result = engine::UserInterface::Type(object, arguments[1]);
        // Read after typing, so the reply shows what the field holds now, not the text that was
        // asked for.
        const auto* field = object.GetComponent<engine::InputField>();
        return Answer(result, {{"text", field != nullptr ? field->text() : ""}});
    });
    automation.RegisterCommand("drag", [](const Arguments& arguments) {
        ExpectWords(arguments, 3, "drag PATH DX DY");
        engine::GameObject& object = WidgetAt(arguments[0]);
        engine::Vector2 delta{Distance(arguments[1], "DX"), Distance(arguments[2], "DY")};
        nlohmann::ordered_json fields = nlohmann::ordered_json::object();
        auto result = engine::UserInterface::Drag(object, delta);
        // Parents are searched too, so dragging a slider's handle reports the slider. Rounding to
        // five places hides float noise: 0.3f widens to about 0.3000000119 and is reported as 0.3.
        if (const auto* slider = object.GetComponentInParent<engine::Slider>();
            result.ok && slider != nullptr)
            fields["value"] = std::round(static_cast<double>(slider->value()) * 1e5) / 1e5;
        return Answer(result, std::move(fields));
    });
    automation.RegisterCommand("finger", Finger);
}

}  // namespace driver
