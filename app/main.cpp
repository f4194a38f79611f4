// The game's executable: a window when a display can be had, else the headless career run; the
// automation driver with --script.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/CommandLine.h"
#include "app/RunLog.h"
#include "app/career/CareerChoice.h"
#include "app/career/CareerRun.h"
#include "app/career/RaceRun.h"
#include "app/career/ReplayRun.h"
#include "app/career/RunRecording.h"
#include "app/driver/AutomationDriver.h"
#include "app/driver/CalendarCommands.h"
#include "app/driver/GameCommands.h"
#include "app/window/GlWindow.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/log/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/core/Numbering.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"
#include "scenes/play/Play.h"
#include "scenes/play/RacePlay.h"

namespace {

using app::Options;

// The save, the runtime settings and the log for every way of running: what went wrong on the terminal,
// the whole log in skyramp.log beside the save. The log opens before the save, so that what is wrong with
// the save is in it too.
struct Session {
    std::shared_ptr<app::TerminalLogSink> terminal = std::make_shared<app::TerminalLogSink>();
    std::shared_ptr<app::RunLogFile> logFile;
    engine::OpenedPreferences save;
    engine::RuntimeOptions runtime;

    explicit Session(const Options& options) {
        engine::Log::AddSink(terminal);
        engine::DataDirectoryResult folder = engine::ResolveDataDirectory(options.dataDirectory);
        if (!folder.problem)
            OpenLogFile(folder.path);
        save = engine::OpenPreferenceStore(folder.problem ? options.dataDirectory : folder.path.string());
        if (save.problem)
            engine::Log::Error(*save.problem);
        runtime.store = save.store.get();
        // Without --seed every run differs, as a player expects (prizes, chests).
        runtime.seed = options.seed.value_or(std::random_device{}());
        if (save.savedToDisk)
            runtime.dataDirectory = save.file.parent_path();
    }
    // Another copy of the game holds this save: playing on would overwrite each other's progress.
    bool SaveInUse() const { return save.inUse; }

    ~Session() {
        engine::Log::RemoveSink(terminal);
        if (logFile)
            engine::Log::RemoveSink(logFile);
    }

    void OpenLogFile(const std::filesystem::path& folder) {
        std::string problem;
        logFile = app::RunLogFile::Open(folder, problem);
        if (logFile)
            engine::Log::AddSink(logFile);
        else
            engine::Log::Error(problem + "; this run keeps no log file");
    }

    // A line the player should see that is not an error, on the terminal and in the log.
    void Notice(const std::string& line) {
        std::fprintf(stderr, "skyramp: %s\n", line.c_str());
        engine::Log::Info(line);
    }
};

void Prepare(engine::Runtime& runtime) {
    platform::ConnectPlatformServices(runtime);
    scenes::RegisterBuildList(runtime);
}

int RunScript(const Options& options) {
    Session session(options);
    if (session.SaveInUse())
        return 2;
    engine::HeadlessRuntime headless(session.runtime);
    Prepare(headless.runtime());
    headless.runtime().LoadFirstScene();
    driver::AutomationDriver automation(headless);
    driver::RegisterGameCommands(automation);
    driver::RegisterCalendarCommands(automation);
    return automation.RunScriptFile(options.script, std::cout, options.strict);
}

// A recording that cannot start or be saved is said in one line.
bool Started(const std::string& problem) {
    if (!problem.empty())
        engine::Log::Error(problem);
    return problem.empty();
}

bool Saved(career::RunRecording& recording, const std::string& path) {
    return !recording.Recording() || Started(recording.Save(path));
}

int RunReplay(const Options& options) {
    const career::ReplayOutcome outcome = career::PlayBackFile(options.replay);
    std::fprintf(outcome.status == career::kReplayMatched ? stdout : stderr, "skyramp: %s\n",
                 outcome.line.c_str());
    return outcome.status;
}

int RunHeadlessCareer(const Options& options, const std::optional<std::string>& notice) {
    Session session(options);
    if (session.SaveInUse())
        return 2;
    if (notice)
        session.Notice(*notice);
    engine::HeadlessRuntime headless(session.runtime);
    Prepare(headless.runtime());
    career::CareerRunOptions run;
    run.level = options.level;
    run.vehicle = options.vehicle;
    career::CareerRun career(headless, run);
    career::RunRecording recording;
    if (!options.record.empty() && !Started(recording.StartCareer(headless, run)))
        return career::kRunBadInput;
    const int status = career.Run();
    if (status == career::kRunBadInput) {
        engine::Log::Error(career.report().outcome);
        return status;
    }
    std::fputs(career.Account().c_str(), stdout);
    return Saved(recording, options.record) ? status : career::kRunFailed;
}

int RunHeadlessRace(const Options& options) {
    Session session(options);
    if (session.SaveInUse())
        return 2;
    engine::HeadlessRuntime headless(session.runtime);
    Prepare(headless.runtime());
    career::RaceRun race(headless, {*options.race});
    career::RunRecording recording;
    const bool levelExists = *options.race >= 1 && *options.race <= core::RaceLevelCount;
    if (!options.record.empty() && levelExists && !Started(recording.StartRace(headless, {*options.race})))
        return career::kRunBadInput;
    const int status = race.Run();
    if (status == career::kRunBadInput) {
        engine::Log::Error(race.report().outcome);
        return status;
    }
    std::fputs(race.Account().c_str(), stdout);
    return Saved(recording, options.record) ? status : career::kRunFailed;
}

window::WindowOptions WindowOptionsFrom(const Options& options) {
    window::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.mute = options.mute;
    window.screenshotPath = options.screenshot;
    window.screenshotFrames = options.frames;
    return window;
}

int RunWindow(const Options& options) {
    Session session(options);
    if (session.SaveInUse())
        return 2;
    session.runtime.headless = false;
    engine::ManualClock clock;
    session.runtime.clock = &clock;
    engine::Runtime runtime(session.runtime);
    Prepare(runtime);
    if (options.race) {
        // Straight onto the race's grid, as from the menu's race list.
        scenes::play::PlayResult started = scenes::play::StartRaceLevel(runtime, *options.race);
        if (!started.ok()) {
            engine::Log::Error(started.problem);
            return career::kRunBadInput;
        }
    } else if (options.level || options.vehicle) {
        // Straight into a level, as from the menu, on the same terms as the headless run; with --vehicle,
        // in that vehicle at the ramp's start, as after Next.
        career::CareerChoice choice = career::ChooseLevelAndVehicle(options.level, options.vehicle);
        if (choice.problem) {
            engine::Log::Error(*choice.problem);
            return career::kRunBadInput;
        }
        scenes::play::CareerStart start{choice.level, std::nullopt};
        if (options.vehicle)
            start.vehicleAtRampStart = choice.vehicle;
        scenes::play::PlayResult started = scenes::play::StartCareerLevel(runtime, start);
        if (!started.ok()) {
            engine::Log::Error(started.problem);
            return career::kRunBadInput;
        }
    } else {
        runtime.LoadFirstScene();
    }
    return window::RunWindowed({&runtime, &clock, nullptr}, WindowOptionsFrom(options));
}

std::string NoWindowReason() {
    if (!window::DisplayRequested())
        return "there is no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    std::string variables;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0')
            variables += (variables.empty() ? "" : ", ") + std::string(name) + "=" + value;
    }
    return "the display cannot be opened (" + variables + ")";
}

}  // namespace

int main(int argc, char** argv) {
    const app::ParsedCommandLine parsed = app::ParseCommandLine(argc, argv);
    if (parsed.help) {
        std::fputs(parsed.help->c_str(), stdout);
        return 0;
    }
    if (parsed.error) {
        std::fprintf(stderr, "skyramp: %s\n", parsed.error->c_str());
        return app::kExitBadCommandLine;
    }
    const Options& options = parsed.options;
    if (!options.replay.empty())
        return RunReplay(options);
    if (!options.script.empty())
        return RunScript(options);
    if (options.headless && options.race)
        return RunHeadlessRace(options);
    if (options.headless)
        return RunHeadlessCareer(options, std::nullopt);
    if (!options.screenshot.empty() || window::CanOpenWindow())
        return RunWindow(options);
    if (!options.windowOnly.empty()) {
        std::fprintf(stderr, "skyramp: %s, and %s needs a window\n", NoWindowReason().c_str(),
                     options.windowOnly.front().c_str());
        return app::kExitBadCommandLine;
    }
    return RunHeadlessCareer(options, NoWindowReason() + ", so the game runs headless");
}
