#pragma once

#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
class HeadlessRuntime;
}  // namespace engine

namespace driver {

class LogWatch;

struct DriverOptions {
    // Real seconds of one frame of `run` and `until`, and of `step` when it names none.
    double frameSeconds = 1.0 / 60.0;
    // How long `until` waits when it names no timeout, in seconds of frames (real time, so a paused game
    // still times out).
    double untilTimeoutSeconds = 30.0;
    // The run is being recorded: commands that are not a player's input are refused (RecordingRules).
    bool recording = false;
};

// What a command answers: ok with extra fields, or an error message.
struct Reply {
    bool ok = true;
    std::string error;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();

    static Reply Ok(nlohmann::ordered_json fields = nlohmann::ordered_json::object());
    static Reply Error(std::string message);
};

// The words of a command after its name.
using Arguments = std::vector<std::string>;
// A command added from outside the driver. It runs between frames, like every command; it may return
// Reply::Error or throw CommandError (CommandWords.h) to answer an error object.
using CommandHandler = std::function<Reply(const Arguments&)>;

// Exit statuses of a script run.
inline constexpr int kScriptFinished = 0;
inline constexpr int kScriptStopped = 1;  // strict mode met an error
inline constexpr int kScriptUnreadable = 2;
// Far above any script a person or a program writes; a larger file is refused before it is read.
inline constexpr size_t kLargestScript = 16u << 20;

// Drives a headless runtime from text commands, one a line, each answered by one JSON object. Commands
// run between frames; only step, run and until advance time. Nothing a script says can crash the driver
// or throw out of it: every fault is an error object.
class AutomationDriver {
  public:
    // The runtime must outlive the driver; the caller connects the SDK stand-ins and loads the first
    // scene before the script starts.
    explicit AutomationDriver(engine::HeadlessRuntime& headless, DriverOptions options = {});
    ~AutomationDriver();
    AutomationDriver(const AutomationDriver&) = delete;
    AutomationDriver& operator=(const AutomationDriver&) = delete;

    // Runs one line and answers one JSON object (no newline); "" for a blank or comment line.
    std::string Execute(std::string_view line);

    // Every line of `in` in turn, each answer on its own line of `out`, flushed at once so a program on
    // the other end of a pipe can read each answer before it writes the next command. Stops when the game
    // asks to quit (the answer says "quit"), and in strict mode at the first error (kScriptStopped); else
    // kScriptFinished. Commands left after a quit are counted on the error log, and make it kScriptStopped.
    int RunScript(std::istream& in, std::ostream& out, bool strict);
    // The script in `file`, or `standardInput` for "-" (of which nothing is read after a quit). A file
    // that cannot be read, or is not a regular file of at most kLargestScript bytes, is one error-log line
    // and kScriptUnreadable.
    int RunScriptFile(const std::string& file, std::ostream& out, bool strict,
                      std::istream& standardInput = std::cin);

    // Adds a command the scenes provide, or the handler of an extension point ("autopilot"). False, and
    // nothing registered, for another built-in name or a name that is empty or holds blanks or quotes.
    bool RegisterCommand(std::string name, CommandHandler handler);
    void UnregisterCommand(std::string_view name);

  private:
    struct Command;
    static const std::map<std::string, Command, std::less<>>& BuiltIns();

    // Every fault of a command, thrown or answered, comes back as an error reply.
    Reply Run(std::string_view line);
    Reply Dispatch(const std::vector<std::string>& words);
    int RunLines(std::istream& in, std::ostream& out, bool strict, bool readRestAfterQuit);
    // Frames of frameSeconds each, stopping early when the game asks to quit; returns how many ran.
    long long RunFrames(long long frames, double frameSeconds);
    long long FramesFor(double seconds) const;
    engine::GameObject& ObjectAt(const std::string& path) const;

    Reply SceneCommand(const Arguments&);
    Reply LoadCommand(const Arguments&);
    Reply StepCommand(const Arguments&);
    Reply RunCommand(const Arguments&);
    Reply UntilCommand(const Arguments&);
    Reply UntilObject(const Arguments&);
    Reply UntilLog(const Arguments&);
    Reply UntilPref(const Arguments&);
    // Steps frames until `holds`, at most `timeout` seconds of them; on a timeout the error ends with
    // what `stillWaiting` says. `subject` names what is awaited when the game quits meanwhile.
    Reply WaitUntil(const std::function<bool()>& holds, double timeout,
                    const std::function<std::string()>& stillWaiting, const std::string& subject);
    double TimeoutArgument(const Arguments& arguments, size_t at) const;
    Reply TapCommand(const Arguments&);
    Reply KeyCommand(const Arguments&);
    Reply InputCommand(const Arguments&);
    Reply AutopilotCommand(const Arguments&);
    Reply TeleportCommand(const Arguments&);
    Reply GetCommand(const Arguments&);
    Reply PrefCommand(const Arguments&);
    Reply SetprefCommand(const Arguments&);
    Reply LogCommand(const Arguments&);
    Reply EventsCommand(const Arguments&);
    Reply AdsCommand(const Arguments&);
    Reply TimeCommand(const Arguments&);

    engine::HeadlessRuntime& headless_;
    DriverOptions options_;
    std::map<std::string, CommandHandler, std::less<>> extensions_;
    std::shared_ptr<LogWatch> logWatch_;
};

}  // namespace driver
