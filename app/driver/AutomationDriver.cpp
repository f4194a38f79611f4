/*
 * Runs text commands against a headless game and answers each with one line of JSON. A line goes
 * from RunLines or Execute to Run, which splits it and has Dispatch find a built-in command or a
 * handler registered from outside. Commands refuse by throwing CommandError, and Run turns that
 * into an error reply, so a bad command does not end the script unless it is strict. Once the game
 * has asked to quit, no further command is run from a script.
 */
#include "app/driver/AutomationDriver.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "app/driver/CommandWords.h"
#include "app/driver/LogWatch.h"
#include "app/driver/PointerCommands.h"
#include "app/driver/RecordingRules.h"
#include "engine/files/OutsideFile.h"
#include "engine/log/Log.h"
#include "engine/runtime/HeadlessRuntime.h"

namespace driver {

// One row of the command table: the method to run, how many arguments it takes without the
// command's own name, and the text shown when the number is wrong.
struct AutomationDriver::Command {
    Reply (AutomationDriver::*run)(const Arguments&);
    size_t minimumArguments;
    size_t maximumArguments;
    const char* usage;
    // Runs a handler registered from outside (the scenes know how to drive their vehicle).
    bool extensionPoint = false;
};

namespace {

// "ok" comes first because ordered_json keeps the order of insertion, and a field of that name
// from a handler is dropped so that it cannot replace it. An object's fields are spread out,
// anything else goes under "value": 5 becomes {"ok":true,"value":5}.
std::string ToLine(const Reply& reply) {
    nlohmann::ordered_json line;
    line["ok"] = reply.ok;
    if (!reply.ok) {
        line["error"] = reply.error;
    } else if (reply.fields.is_object()) {
        for (const auto& [key, value] : reply.fields.items()) {
            if (key != "ok")
                line[key] = value;
        }
    } else if (!reply.fields.is_null()) {
        line["value"] = reply.fields;
    }
    // Object names and log lines come from scene data; bad UTF-8 there must not stop the answer.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Dispatch looks commands up by the first word of a line, so a name with blanks, quotes or line
// ends is refused, as is one that starts with '#'.
bool IsCommandName(std::string_view name) {
    if (name.empty() || name.front() == '#')
        return false;
    for (char c : name) {
        if (c == ' ' || c == '\t' || c == '"' || c == '\r' || c == '\n')
            return false;
    }
    return true;
}

}  // namespace

Reply Reply::Ok(nlohmann::ordered_json fields) {
    return {true, {}, std::move(fields)};
}

Reply Reply::Error(std::string message) {
    return {false, std::move(message), nlohmann::ordered_json::object()};
}

AutomationDriver::AutomationDriver(engine::HeadlessRuntime& headless, DriverOptions options)
    : headless_(headless), options_(options), logWatch_(std::make_shared<LogWatch>()) {
    engine::Log::AddSink(logWatch_);
    // Written as a negated comparison so that NaN is caught as well as 0 and negative lengths.
    // FramesFor divides by this value, so it must stay above zero and finite.
    if (!(options_.frameSeconds > 0) || !std::isfinite(options_.frameSeconds))
        options_.frameSeconds = DriverOptions{}.frameSeconds;
    // Unlike the frame length, a timeout of 0 is accepted.
    if (!(options_.untilTimeoutSeconds >= 0) || !std::isfinite(options_.untilTimeoutSeconds))
        options_.untilTimeoutSeconds = DriverOptions{}.untilTimeoutSeconds;
    // Typing and dragging go through the engine's widget calls, as a player's pointer does.
    RegisterPointerCommands(*this);
}

AutomationDriver::~AutomationDriver() {
    // Pairs with AddSink in the constructor, so the log stops feeding this driver's watch when the
    // driver goes.
    engine::Log::RemoveSink(logWatch_);
}

const std::map<std::string, AutomationDriver::Command, std::less<>>& AutomationDriver::BuiltIns() {
    using D = AutomationDriver;
    // Built once, on first use. The two numbers are the fewest and the most arguments; less<> lets
    // a string_view be looked up without making a string.
    static const std::map<std::string, Command, std::less<>> commands{
        {"scene", {&D::SceneCommand, 0, 0, "scene"}},
        {"load", {&D::LoadCommand, 1, 1, "load NAME|INDEX"}},
        {"step", {&D::StepCommand, 1, 2, "step N [DT]"}},
        {"run", {&D::RunCommand, 1, 1, "run SECONDS"}},
        {"until",
         {&D::UntilCommand, 2, 4,
          "until PATH active|inactive [TIMEOUT], until log TEXT [TIMEOUT] or until pref KEY VALUE "
          "[TIMEOUT]"}},
        {"tap", {&D::TapCommand, 1, 1, "tap PATH"}},
        {"key", {&D::KeyCommand, 1, 1, "key NAME"}},
        {"input", {&D::InputCommand, 2, 2, "input NAME VALUE"}},
        {"autopilot", {&D::AutopilotCommand, 1, 1, "autopilot on|off", true}},
        {"teleport", {&D::TeleportCommand, 4, 4, "teleport PATH X Y Z"}},
        {"get", {&D::GetCommand, 1, 1, "get PATH"}},
        {"pref", {&D::PrefCommand, 2, 2, "pref int|string KEY"}},
        {"setpref", {&D::SetprefCommand, 3, 3, "setpref int|string KEY VALUE"}},
        {"log", {&D::LogCommand, 0, 0, "log"}},
        {"events", {&D::EventsCommand, 0, 0, "events"}},
        {"ads", {&D::AdsCommand, 0, 0, "ads"}},
        {"time", {&D::TimeCommand, 0, 0, "time"}},
    };
    return commands;
}

// A skipped line gives an empty string, not a JSON answer, so callers can tell it from a command.
std::string AutomationDriver::Execute(std::string_view line) {
    return IsSkippedLine(line) ? std::string() : ToLine(Run(line));
}

// Whatever a command throws ends here as an error reply. A CommandError's text is passed on as it
// is, while other failures are marked as internal.
Reply AutomationDriver::Run(std::string_view line) {
    Reply reply;
    try {
        reply = Dispatch(SplitWords(line));
    } catch (const CommandError& error) {
        reply = Reply::Error(error.what());
    } catch (const std::exception& error) {
        // A fault inside the game's frame: answered, so the script and its caller carry on.
        reply = Reply::Error(std::string("internal error: ") + error.what());
    } catch (...) {
        reply = Reply::Error("internal error");
    }
    // A tap on a Quit button quits at once, as a step that reaches the game's quit does.
    if (reply.ok && reply.fields.is_object() && headless_.runtime().QuitRequested())
        reply.fields["quit"] = true;
    return reply;
}

Reply AutomationDriver::Dispatch(const std::vector<std::string>& words) {
    if (words.empty())
        throw CommandError("empty command");
    const std::string& name = words.front();
    // Comes before the lookup, so during a recording the refusal covers built-in and registered
    // commands alike.
    if (auto refused = options_.recording ? RefusedWhileRecording(words) : std::nullopt)
        throw CommandError(*refused);
    Arguments arguments(words.begin() + 1, words.end());
    // Built-ins are searched first, so a name found in both tables runs the built-in. Only those
    // have their arguments counted here; a registered handler must check its own.
    auto builtIn = BuiltIns().find(name);
    if (builtIn != BuiltIns().end()) {
        const Command& command = builtIn->second;
        if (arguments.size() < command.minimumArguments || arguments.size() > command.maximumArguments)
            throw CommandError(std::string("usage: ") + command.usage);
        return (this->*command.run)(arguments);
    }
    auto extension = extensions_.find(name);
    if (extension != extensions_.end())
        return extension->second(arguments);
    throw CommandError("unknown command: " + Shown(name));
}

int AutomationDriver::RunScript(std::istream& in, std::ostream& out, bool strict) {
    return RunLines(in, out, strict, true);
}

int AutomationDriver::RunLines(std::istream& in, std::ostream& out, bool strict, bool readRestAfterQuit) {
    std::string line;
    long long number = 0;
    // The quit is tested before the read, so no line is taken from the input once the game has
    // asked to end.
    while (!headless_.runtime().QuitRequested() && std::getline(in, line)) {
        // Skipped lines count too, so the number matches the line in the script file.
        ++number;
        if (IsSkippedLine(line))
            continue;
        Reply reply = Run(line);
        // Flushed after each answer, so a program that waits for it before sending the next
        // command is not left hanging.
        out << ToLine(reply) << '\n' << std::flush;
        if (strict && !reply.ok)
            return kScriptStopped;
    }
    // Standard input may be a program waiting for the game to end: nothing more is read from it.
    if (!headless_.runtime().QuitRequested() || !readRestAfterQuit)
        return kScriptFinished;
    long long notRun = 0;
    while (std::getline(in, line)) {
        if (!IsSkippedLine(line))
            ++notRun;
    }
    if (notRun == 0)
        return kScriptFinished;
    engine::Log::Error("the game quit at line " + std::to_string(number) + " of the script; " +
                       std::to_string(notRun) + (notRun == 1 ? " command" : " commands") +
                       " after it did not run");
    return kScriptStopped;
}

int AutomationDriver::RunScriptFile(const std::string& file, std::ostream& out, bool strict,
                                    std::istream& standardInput) {
    if (file == "-")
        return RunLines(standardInput, out, strict, false);
    // Said as the command line's other refusals are, not as an answer: no command was read.
    const engine::OutsideFile script = engine::ReadOutsideFile(file, kLargestScript, "a script");
    if (!script.ok()) {
        engine::Log::Error("script " + Shown(file) + " " + script.problem);
        return kScriptUnreadable;
    }
    // The file has been read whole by now, so the lines left after a quit can be counted without
    // waiting for input.
    std::istringstream lines(script.bytes);
    return RunScript(lines, out, strict);
}

// Returns false for an empty handler, a name that cannot be typed as a command, or a built-in that
// is not an extension point. Registering the same name again replaces the earlier handler.
bool AutomationDriver::RegisterCommand(std::string name, CommandHandler handler) {
    if (!handler || !IsCommandName(name))
        return false;
    auto builtIn = BuiltIns().find(name);
    if (builtIn != BuiltIns().end() && !builtIn->second.extensionPoint)
        return false;
    extensions_[std::move(name)] = std::move(handler);
    return true;
}

// An unknown name is ignored, so this may be called twice.
void AutomationDriver::UnregisterCommand(std::string_view name) {
    auto extension = extensions_.find(name);
    if (extension != extensions_.end())
        extensions_.erase(extension);
}

// Steps one frame at a time so that a quit ends the run at once; the result is the number of
// frames really run, which can be lower than asked.
long long AutomationDriver::RunFrames(long long frames, double frameSeconds) {
    long long ran = 0;
    for (; ran < frames && !headless_.runtime().QuitRequested(); ++ran)
        headless_.Step(1, frameSeconds);
    return ran;
}

// Rounds to the nearest whole frame: at 1/30 s a frame, 1 s gives 30 frames and 0.01 s gives none.
// The limit is tested while the value is still a double, because converting one that is too large
// for the integer type is undefined.
long long AutomationDriver::FramesFor(double seconds) const {
    double frames = std::round(seconds / options_.frameSeconds);
    if (frames > static_cast<double>(std::numeric_limits<int>::max()))
        throw CommandError("too long: more than " + std::to_string(std::numeric_limits<int>::max()) +
                           " frames");
    return static_cast<long long>(frames);
}

// Throws instead of returning null, so a command can use the object directly and a wrong path
// becomes an error reply in Run.
engine::GameObject& AutomationDriver::ObjectAt(const std::string& path) const {
    engine::GameObject* object = engine::HeadlessRuntime::FindPath(path);
    if (object == nullptr)
        throw CommandError("no object at " + Shown(path));
    return *object;
}

}  // namespace driver
