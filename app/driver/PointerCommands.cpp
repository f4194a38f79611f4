/*
 * Registers the `type` and `drag` script commands on the driver. Both check their word count, find
 * the widget by path, make one UserInterface call and turn its result into a reply through Answer.
 * Wrong usage, an unknown path or a bad number throws CommandError before the interface is
 * touched, while a refusal by the interface itself comes back as an error reply.
 */
#include "app/driver/PointerCommands.h"

#include <cmath>
#include <limits>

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

engine::GameObject& WidgetAt(const std::string& path) {
    engine::GameObject* object = engine::HeadlessRuntime::FindPath(path);
    if (object == nullptr)
        throw CommandError("no object at " + path);
    return *object;
}

float Distance(const std::string& word, const char* what) {
    double value = ParseNumber(word, what);
    if (std::abs(value) > std::numeric_limits<float>::max())
        throw CommandError(std::string(what) + " is out of range: \"" + word + "\"");
    return static_cast<float>(value);
}

Reply Answer(const engine::UserInterface::TapResult& result, nlohmann::ordered_json fields) {
    if (!result.ok)
        return Reply::Error(result.error);
    return Reply::Ok(std::move(fields));
}

}  // namespace

void RegisterPointerCommands(AutomationDriver& automation) {
    automation.RegisterCommand("type", [](const Arguments& arguments) {
        ExpectWords(arguments, 2, "type PATH TEXT");
        engine::GameObject& object = WidgetAt(arguments[0]);
        auto result = engine::UserInterface::Type(object, arguments[1]);
        const auto* field = object.GetComponent<engine::InputField>();
        // The null check is needed because the arguments are built even when Type failed; Answer
        // then drops them.
        return Answer(result, {{"text", field != nullptr ? field->text() : ""}});
    });
    automation.RegisterCommand("drag", [](const Arguments& arguments) {
        ExpectWords(arguments, 3, "drag PATH DX DY");
        engine::GameObject& object = WidgetAt(arguments[0]);
        engine::Vector2 delta{Distance(arguments[1], "DX"), Distance(arguments[2], "DY")};
        nlohmann::ordered_json fields = nlohmann::ordered_json::object();
        auto result = engine::UserInterface::Drag(object, delta);
        // Searches upwards too, so PATH may name a part inside the slider, such as its handle.
        if (const auto* slider = object.GetComponentInParent<engine::Slider>();
            result.ok && slider != nullptr)
            fields["value"] = std::round(static_cast<double>(slider->value()) * 1e5) / 1e5;
        return Answer(result, std::move(fields));
    });
}

}  // namespace driver
