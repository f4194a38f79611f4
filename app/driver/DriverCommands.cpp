// The built-in commands of the automation driver.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

#include "app/driver/AutomationDriver.h"
#include "app/driver/CommandWords.h"
#include "app/driver/LogWatch.h"
#include "engine/compat/Charconv.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Rendering.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/scenes/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/UserInterface.h"
#include "engine/ui/Widgets.h"
#include "platform/ads_sdk/AdService.h"
#include "platform/analytics_sdk/Analytics.h"
#include "platform/vehicle/VehicleController.h"

namespace driver {
namespace {

using Json = nlohmann::ordered_json;

// The shortest decimal that reads back as the same float: 0.3f answers 0.3, not 0.30000001192092896.
double Shortest(float value) {
    // The shortest round-trip text of a float needs about 15 characters at most, as in
    // -1.1754944e-38, so 32 leave room to spare and the result's error code is not looked at.
    char text[32];
    auto written = engine::compat::to_chars(text, text + sizeof text, value);
    // Seeded with the plainly widened float, which remains the answer if the text cannot be read
    // back, since from_chars leaves its output alone on failure.
    double shortest = value;
    // The text is read as a double on purpose: reading it as a float and widening that would bring
    // back 0.30000001192092896.
    engine::compat::from_chars(text, written.ptr, shortest);
    return shortest;
}

// Times to the microsecond: sums of 1/60 s frames answer 2 rather than 2.0000000000000013.
double Microseconds(double seconds) {
    // For example 1.2345678 becomes 1234567.8, rounds to 1234568 and answers 1.234568.
    return std::round(seconds * 1e6) / 1e6;
}

// Uses the shortest form, so 30.0 reads "30 s" and 0.5 reads "0.5 s", where std::to_string would
// pad both to six decimals.
std::string SecondsText(double seconds) {
    char text[32];
    auto written = engine::compat::to_chars(text, text + sizeof text, seconds);
    return std::string(text, written.ptr) + " s";
}

Json ToJson(engine::Vector3 v) {
    return Json::array({Shortest(v.x), Shortest(v.y), Shortest(v.z)});
}

Json ToJson(engine::Color c) {
    return Json::array({Shortest(c.r), Shortest(c.g), Shortest(c.b), Shortest(c.a)});
}

// Goes through a double so the range can be tested before narrowing. 1e39 is a valid double but
// above the largest float, about 3.4e38, and converting it unchecked would be undefined behaviour.
float ParseFloat(std::string_view word, std::string_view what) {
    double value = ParseNumber(word, what);
    if (std::abs(value) > std::numeric_limits<float>::max())
        throw CommandError(std::string(what) + " is out of range: " + Quoted(word));
    return static_cast<float>(value);
}

// The sizes are compared first because std::equal reads as many characters of `b` as `a` has. The
// casts matter too: std::tolower is undefined for a negative char, which bytes above 127 can be.
bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Throws for anything but the two exact lower-case words, so a caller that goes on after this call
// has only two cases to handle.
bool IsIntType(const std::string& type) {
    if (type == "int")
        return true;
    if (type == "string")
        return false;
    throw CommandError("type must be int or string, got " + Quoted(type));
}

// "quit" appears only when the game has asked to quit, so its absence means no. With it, "frames"
// may be lower than the number the script asked for.
Json FramesReply(long long frames, const engine::Runtime& runtime) {
    Json fields{{"frames", frames}};
    if (runtime.QuitRequested())
        fields["quit"] = true;
    return fields;
}

// The non-throwing counterpart of ParseInteger, for words that may just as well be plain strings.
// "12" gives 12 and "007" gives 7, while "", "12abc" and "99999999999" give nullopt.
std::optional<int> WholeNumber(const std::string& word) {
    int value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return value;
}

// What a key holds, for a message. A key stored with the other type reads as the default asked for,
// so two different defaults tell an integer from a string.
std::string StoredText(const std::string& key) {
    if (!engine::Prefs::HasKey(key))
        return "not set";
    // A stored integer 5 reads as 5 with either default. A stored string reads as 0 here and as 1
    // on the next line, and that difference sends it to the quoted form below.
    int value = engine::Prefs::GetInt(key, 0);
    if (value == engine::Prefs::GetInt(key, 1))
        return std::to_string(value);
    return Quoted(engine::Prefs::GetString(key));
}

// One enabled graphic that is a raycast target is enough; the widget's other graphics may be
// disabled or let taps through.
bool TakesTaps(const engine::GameObject& widget) {
    auto graphics = widget.GetComponents<engine::Graphic>();
    return std::any_of(graphics.begin(), graphics.end(), [](const engine::Graphic* graphic) {
        return graphic->raycastTarget && graphic->enabled();
    });
}

// Every condition must hold. If one fails, CoverAtCentre reports no cover, and TapCommand goes on
// to UserInterface::Tap, whose own error then explains the refusal.
bool CanBeClicked(const engine::GameObject& widget) {
    const auto* button = widget.GetComponent<engine::Button>();
    return button != nullptr && button->interactable && button->enabled() && widget.activeInHierarchy() &&
           TakesTaps(widget);
}

// Whether the window would send a tap at this button's centre elsewhere: the topmost widget there that
// takes taps, when it is neither the button nor inside it. A button the tap refuses for its own state
// is left to say so.
engine::GameObject* CoverAtCentre(engine::GameObject& widget) {
    auto* rect = widget.GetComponent<engine::RectTransform>();
    if (rect == nullptr || !CanBeClicked(widget))
        return nullptr;
    // A screen the size of the widget's canvas, y downwards as the window reports points.
    const auto* canvas = widget.GetComponentInParent<engine::Canvas>();
    // The canvas' reference resolution serves as the screen, so canvas units and screen points
    // have the same scale. Without a canvas above the widget, 1280 by 720 stands in.
    engine::Vector2 screen = canvas != nullptr ? canvas->referenceResolution : engine::Vector2{1280, 720};
    engine::Vector2 centre = rect->CanvasRect().Center();
    // Canvas y runs upwards and screen y downwards, hence the flip: on a screen 720 high, a centre
    // at y 100 is tested at y 620.
    engine::GameObject* top = engine::UserInterface::HitTest({centre.x, screen.y - centre.y}, screen);
    // A hit on something inside the button, such as its label, still counts as the button. Hitting
    // nothing at all is not a cover either, so the tap goes ahead.
    return top != nullptr && !top->IsChildOf(widget) ? top : nullptr;
}

struct KeyName {
    const char* name;
    engine::Key key;
};
// Names are matched without regard to case, and the reply gives the spelling used here: `key
// escape` answers "Escape".
constexpr KeyName kKeys[] = {
    {"Escape", engine::Key::Escape}, {"Space", engine::Key::Space}, {"Enter", engine::Key::Enter},
    {"Up", engine::Key::Up},         {"Down", engine::Key::Down},   {"Left", engine::Key::Left},
    {"Right", engine::Key::Right},   {"W", engine::Key::W},         {"A", engine::Key::A},
    {"S", engine::Key::S},           {"D", engine::Key::D},         {"LeftShift", engine::Key::LeftShift},
    {"F1", engine::Key::F1},         {"P", engine::Key::P},         {"R", engine::Key::R},
    {"N", engine::Key::N},
};

// The vehicle's inputs by the short names scripts use, with the range the vehicle reads.
struct VehicleInput {
    const char* name;
    // The name the input system knows the axis by; it replaces the short name before the value is
    // set.
    const char* axis;
    // Both ends are allowed. Keep them whole numbers, because the range error prints them cast to
    // int.
    float minimum, maximum;
};
constexpr VehicleInput kVehicleInputs[] = {
    {"throttle", platform::vehicle::kThrottleAxis, 0, 1},   {"brake", platform::vehicle::kBrakeAxis, 0, 1},
    {"steer", platform::vehicle::kSteerAxis, -1, 1},        {"boost", platform::vehicle::kBoostAxis, 0, 2},
    {"handbrake", platform::vehicle::kHandbrakeAxis, 0, 1},
};

}  // namespace

// Also produces the answer of `load`, so a change to these fields changes both commands.
Reply AutomationDriver::SceneCommand(const Arguments&) {
    engine::Scene* scene = headless_.runtime().scenes().ActiveScene();
    if (scene == nullptr)
        throw CommandError("no scene is loaded");
    return Reply::Ok({{"scene", scene->name()},
                      {"index", scene->buildIndex()},
                      {"loads", headless_.runtime().scenes().LoadCount()}});
}

// A target that is entirely an integer is a build index; anything else is a name. "2" is index 2,
// while "2nd" stops parsing early and is looked up as a name. A scene whose name is itself a
// number can therefore only be loaded by its index.
Reply AutomationDriver::LoadCommand(const Arguments& arguments) {
    engine::SceneManager& scenes = headless_.runtime().scenes();
    const std::string& target = arguments[0];
    // A number too large for an int also fails the test below and ends as an unknown scene,
    // whereas "-1" parses and gets the index error.
    int index = -1;
    auto [end, error] = std::from_chars(target.data(), target.data() + target.size(), index);
    if (error == std::errc() && end == target.data() + target.size()) {
        if (index < 0 || index >= scenes.SceneCount())
            throw CommandError("no scene at index " + target + " (the build list has " +
                               std::to_string(scenes.SceneCount()) + ")");
    } else {
        std::optional<int> found = scenes.IndexOf(target);
        if (!found)
            throw CommandError("unknown scene: " + Shown(target));
        index = *found;
    }
    // Reached only with an index found in the build list, so a bad target leaves the current scene
    // as it was.
    scenes.LoadScene(index);
    return SceneCommand({});
}

// Zero frames is a valid request and advances nothing. DT applies to this one command; the
// configured frame length is not changed.
Reply AutomationDriver::StepCommand(const Arguments& arguments) {
    int frames = ParseInteger(arguments[0], "N");
    if (frames < 0)
        throw CommandError("N must not be negative");
    double frameSeconds = options_.frameSeconds;
    if (arguments.size() > 1) {
        frameSeconds = ParseNumber(arguments[1], "DT");
        if (frameSeconds <= 0)
            throw CommandError("DT must be greater than 0");
    }
    // RunFrames finishes before FramesReply reads the quit request, so a quit raised by the last
    // of these frames is reported in this answer.
    return Reply::Ok(FramesReply(RunFrames(frames, frameSeconds), headless_.runtime()));
}

Reply AutomationDriver::RunCommand(const Arguments& arguments) {
    double seconds = ParseNumber(arguments[0], "SECONDS");
    if (seconds < 0)
        throw CommandError("SECONDS must not be negative");
    // Time is turned into a count of fixed-length frames, so the real clock plays no part in how
    // far the game advances.
    return Reply::Ok(FramesReply(RunFrames(FramesFor(seconds), options_.frameSeconds), headless_.runtime()));
}

// UntilPref checks its own minimum of words, but UntilObject and UntilLog read arguments[1]
// unchecked, so this must be called with at least two words.
Reply AutomationDriver::UntilCommand(const Arguments& arguments) {
    // The first word picks the form; an object named "log" or "pref" at a root cannot be awaited.
    if (arguments[0] == "log")
        return UntilLog(arguments);
    if (arguments[0] == "pref")
        return UntilPref(arguments);
    return UntilObject(arguments);
}

Reply AutomationDriver::UntilObject(const Arguments& arguments) {
    if (arguments.size() > 3)
        throw CommandError("usage: until PATH active|inactive [TIMEOUT]");
    const std::string& path = arguments[0];
    const std::string& state = arguments[1];
    if (state != "active" && state != "inactive")
        throw CommandError("state must be active or inactive, got " + Quoted(state));
    bool wanted = state == "active";
    // The path is looked up afresh every frame: the object may only appear after a scene load.
    auto holds = [&] {
        engine::GameObject* object = engine::HeadlessRuntime::FindPath(path);
        // A missing object is neither active nor inactive: waiting for "inactive" goes on until an
        // object exists at the path and is inactive, whether by itself or through a parent.
        return object != nullptr && object->activeInHierarchy() == wanted;
    };
    auto stillWaiting = [&] {
        if (engine::HeadlessRuntime::FindPath(path) == nullptr)
            return "no object at " + Shown(path);
        // Here the object exists and the condition has just failed, so its state must be the
        // opposite of the one wanted.
        return Shown(path) + " is still " + (wanted ? "inactive" : "active");
    };
    // The timeout is parsed before WaitUntil starts, so a malformed one is refused without running
    // a frame. The lambdas capture locals by reference, which is sound because WaitUntil is done
    // with them when it returns.
    return WaitUntil(holds, TimeoutArgument(arguments, 2), stillWaiting, Shown(path));
}

Reply AutomationDriver::UntilLog(const Arguments& arguments) {
    if (arguments.size() > 3)
        throw CommandError("usage: until log TEXT [TIMEOUT]");
    const std::string& text = arguments[1];
    auto stillWaiting = [&] { return "no log line holds " + Quoted(text); };
    // The watch is asked once before each frame and once more after the last, so a line logged
    // during the final frame still counts.
    return WaitUntil([&] { return logWatch_->Meet(text); }, TimeoutArgument(arguments, 2), stillWaiting,
                     "a log line holding " + Quoted(text));
}

Reply AutomationDriver::UntilPref(const Arguments& arguments) {
    if (arguments.size() < 3)
        throw CommandError("usage: until pref KEY VALUE [TIMEOUT]");
    const std::string& key = arguments[1];
    const std::string& value = arguments[2];
    std::optional<int> number = WholeNumber(value);
    auto holds = [&] {
        // The script does not say which type the key has, so either match will do: `until pref
        // coins 5` is met by the string "5" or the integer 5. A value that is not a whole number
        // is compared as a string only.
        return engine::Prefs::GetString(key) == value || (number && engine::Prefs::GetInt(key) == *number);
    };
    auto stillWaiting = [&] { return Shown(key) + " is " + StoredText(key); };
    return WaitUntil(holds, TimeoutArgument(arguments, 3), stillWaiting, Shown(key) + " = " + Quoted(value));
}

// `at` is where the timeout would stand: 2 for the object and log forms, 3 for the pref form,
// which has one more word. Zero is allowed.
double AutomationDriver::TimeoutArgument(const Arguments& arguments, size_t at) const {
    if (arguments.size() <= at)
        return options_.untilTimeoutSeconds;
    double timeout = ParseNumber(arguments[at], "TIMEOUT");
    if (timeout < 0)
        throw CommandError("TIMEOUT must not be negative");
    return timeout;
}

Reply AutomationDriver::WaitUntil(const std::function<bool()>& holds, double timeout,
                                  const std::function<std::string()>& stillWaiting,
                                  const std::string& subject) {
    // The timeout becomes a number of frames, so it does not depend on how fast the machine runs
    // them: 2 s at 1/60 s a frame is about 120 frames.
    long long limit = FramesFor(timeout);
    long long frames = 0;
    // The condition is tested before the quit and timeout checks. One that already holds answers 0
    // frames, one met in the very frame that quits or uses up the limit still succeeds, and a
    // limit of 0 tests exactly once.
    for (; !holds(); ++frames) {
        if (headless_.runtime().QuitRequested())
            throw CommandError("the game quit while waiting for " + subject);
        if (frames == limit)
            throw CommandError("timed out after " + SecondsText(timeout) + ": " + stillWaiting());
        // One frame at a time, so a condition that holds only briefly between two frames is not
        // stepped over.
        headless_.Step(1, options_.frameSeconds);
    }
    return Reply::Ok({{"frames", frames}});
}

Reply AutomationDriver::TapCommand(const Arguments& arguments) {
    engine::GameObject& object = ObjectAt(arguments[0]);
    // Checked first because Tap is handed the object itself rather than a point on the screen, so
    // the cover is looked for here.
    if (engine::GameObject* cover = CoverAtCentre(object))
        throw CommandError(object.name() + " is covered by " + cover->name());
    engine::UserInterface::TapResult result = engine::UserInterface::Tap(object);
    if (!result.ok)
        throw CommandError(result.error);
    return Reply::Ok();
}

Reply AutomationDriver::KeyCommand(const Arguments& arguments) {
    for (const KeyName& key : kKeys) {
        if (SameLetters(arguments[0], key.name)) {
            // A shown menu or dialog takes the arrows and Enter, as it does in the window.
            if (engine::UserInterface::Navigate(key.key)) {
                // Nothing may have the focus after the key was taken; the answer then holds an
                // empty name rather than leaving the field out. This path returns before the key
                // reaches the input state.
                engine::GameObject* focus = engine::UserInterface::NavigationFocus();
                return Reply::Ok({{"key", key.name}, {"focus", focus != nullptr ? focus->name() : ""}});
            }
            // Held for no frame: the press itself reaches the next frame's reads.
            headless_.runtime().input().PressKey(key.key);
            headless_.runtime().input().ReleaseKey(key.key);
            return Reply::Ok({{"key", key.name}});
        }
    }
    throw CommandError("unknown key: " + Shown(arguments[0]));
}

Reply AutomationDriver::InputCommand(const Arguments& arguments) {
    const std::string& name = arguments[0];
    float value = ParseFloat(arguments[1], "VALUE");
    // A name missing from the table is used as the axis name exactly as typed, and its value is
    // not range-checked.
    std::string axis = name;
    for (const VehicleInput& input : kVehicleInputs) {
        if (!SameLetters(name, input.name))
            continue;
        // `input steer -1.5` is refused and `input boost 2` accepted. NaN would pass both
        // comparisons, but ParseNumber has already refused it.
        if (value < input.minimum || value > input.maximum)
            throw CommandError(std::string(input.name) + " must be between " +
                               std::to_string(static_cast<int>(input.minimum)) + " and " +
                               std::to_string(static_cast<int>(input.maximum)));
        axis = input.axis;
        break;
    }
    headless_.runtime().input().SetAxis(axis, value);
    return Reply::Ok({{"axis", axis}, {"value", Shortest(value)}});
}

Reply AutomationDriver::AutopilotCommand(const Arguments& arguments) {
    // Checked before the lookup, so a misspelt word gets the usage error even where no handler
    // exists, and the handler receives only "on" or "off".
    if (arguments[0] != "on" && arguments[0] != "off")
        throw CommandError("usage: autopilot on|off");
    // Looked up on every call, because the handler can be registered and unregistered while the
    // driver lives.
    auto handler = extensions_.find("autopilot");
    if (handler == extensions_.end())
        throw CommandError("autopilot is not available in this scene");
    return handler->second(arguments);
}

Reply AutomationDriver::TeleportCommand(const Arguments& arguments) {
    engine::GameObject& object = ObjectAt(arguments[0]);
    // All three coordinates are parsed before the object is touched, so a bad Z does not leave it
    // half moved. Braces evaluate left to right, so the first bad coordinate is the one reported.
    engine::Vector3 position{ParseFloat(arguments[1], "X"), ParseFloat(arguments[2], "Y"),
                             ParseFloat(arguments[3], "Z")};
    object.transform().SetPosition(position);
    // Reads the position back from the transform instead of echoing the arguments.
    return Reply::Ok({{"position", ToJson(object.transform().Position())}});
}

Reply AutomationDriver::GetCommand(const Arguments& arguments) {
    engine::GameObject& object = ObjectAt(arguments[0]);
    // The two differ when a parent is inactive: the object can be active itself and still not be
    // active in the scene.
    Json fields{{"active", object.activeInHierarchy()}, {"activeSelf", object.activeSelf()}};
    // Component fields appear only when the object has that component, and several can appear
    // together, so a script should not expect a fixed set.
    if (auto* text = object.GetComponent<engine::Text>())
        fields["text"] = text->text;
    if (auto* image = object.GetComponent<engine::Image>()) {
        fields["fill"] = Shortest(image->fillAmount);
        fields["color"] = ToJson(image->color);
    }
    if (auto* slider = object.GetComponent<engine::Slider>())
        fields["value"] = Shortest(slider->value());
    if (auto* button = object.GetComponent<engine::Button>())
        fields["interactable"] = button->interactable;
    fields["position"] = ToJson(object.transform().Position());
    fields["rotation"] = ToJson(object.transform().EulerAngles());
    auto* renderer = object.GetComponent<engine::Renderer>();
    // Both the renderer and its material may be absent; "material" is then left out.
    if (renderer != nullptr && renderer->sharedMaterial() != nullptr)
        fields["material"] = renderer->sharedMaterial()->name;
    return Reply::Ok(std::move(fields));
}

Reply AutomationDriver::PrefCommand(const Arguments& arguments) {
    const std::string& key = arguments[1];
    // The type must be the one the key was stored with, since a key of the other type reads as the
    // default.
    if (IsIntType(arguments[0]))
        return Reply::Ok({{"key", key}, {"value", engine::Prefs::GetInt(key)}});
    return Reply::Ok({{"key", key}, {"value", engine::Prefs::GetString(key)}});
}

Reply AutomationDriver::SetprefCommand(const Arguments& arguments) {
    const std::string& key = arguments[1];
    Json fields{{"key", key}};
    if (IsIntType(arguments[0])) {
        // A bad type or number throws before anything is set, so a refused command leaves the old
        // value in place.
        int value = ParseInteger(arguments[2], "VALUE");
        engine::Prefs::SetInt(key, value);
        fields["value"] = value;
    } else {
        engine::Prefs::SetString(key, arguments[2]);
        fields["value"] = arguments[2];
    }
    // Between frames nothing else would commit it: a script that ends here still leaves it saved. The
    // answer is the commit's: ok only once the value is stored.
    engine::CommitResult commit = headless_.runtime().store().CommitNow();
    // The new value stays set when this throws: the error concerns only saving, and nothing here
    // rolls the preference back.
    if (!commit.Stored())
        throw CommandError(Shown(key) + " is set but not saved yet: " + commit.reason);
    return Reply::Ok(std::move(fields));
}

Reply AutomationDriver::LogCommand(const Arguments&) {
    logWatch_->Forget();
    Json lines = Json::array();
    // Every channel other than Error is answered as "info".
    for (const engine::MemoryLogSink::Entry& entry : headless_.runtime().log().TakeNew())
        lines.push_back({{"channel", entry.channel == engine::LogChannel::Error ? "error" : "info"},
                         {"line", entry.line}});
    return Reply::Ok({{"log", std::move(lines)}});
}

Reply AutomationDriver::EventsCommand(const Arguments&) {
    Json events = Json::array();
    // With no new events the answer holds an empty array, so "events" is always there to read.
    for (const auto& event : platform::analytics::Analytics::Instance().TakeNewEvents())
        events.push_back(platform::analytics::ToJson(event));
    return Reply::Ok({{"events", std::move(events)}});
}

Reply AutomationDriver::AdsCommand(const Arguments&) {
    Json records = Json::array();
    // As with `events`, no new records means an empty "ads" array rather than a missing field.
    for (const auto& record : platform::ads::AdService::Instance().TakeNewRecords())
        records.push_back(platform::ads::ToJson(record));
    return Reply::Ok({{"ads", std::move(records)}});
}

// Only the two clocks are rounded: one frame of 1/60 s reads as 0.016667. The time scale and the
// frame count are passed on as they are.
Reply AutomationDriver::TimeCommand(const Arguments&) {
    return Reply::Ok({{"timeScale", engine::Time::TimeScale()},
                      {"gameTime", Microseconds(engine::Time::GameTime())},
                      {"realTime", Microseconds(engine::Time::RealtimeSinceStartup())},
                      {"frame", engine::Time::FrameCount()}});
}

}  // namespace driver
