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
#include "app/RunChoice.h"
#include "app/RunLog.h"
#include "app/WindowLibrary.h"
#include "app/career/CareerChoice.h"
#include "app/career/CareerRun.h"
#include "app/career/RaceRun.h"
#include "app/career/ReplayRun.h"
#include "app/career/RunRecording.h"
#include "app/driver/AdCommands.h"
#include "app/driver/AutomationDriver.h"
#include "app/driver/CalendarCommands.h"
#include "app/driver/GameCommands.h"
#include "app/window/SimulationPacer.h"
#include "app/window/WindowRun.h"
#include "engine/log/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"
#include "scenes/play/Play.h"
#include "scenes/play/RacePlay.h"
#include "scenes/players/PlayerRun.h"
#include "scenes/replays/ReplayFile.h"
#include "scenes/replays/ReplayPlayer.h"
#include "scenes/replays/RunRecorder.h"

namespace {

using app::Options;

// What went wrong, on the terminal, while it lives.
struct TerminalLog {
    std::shared_ptr<app::TerminalLogSink> sink = std::make_shared<app::TerminalLogSink>();
    TerminalLog() { engine::Log::AddSink(sink); }
    ~TerminalLog() { engine::Log::RemoveSink(sink); }
    TerminalLog(const TerminalLog&) = delete;
    TerminalLog& operator=(const TerminalLog&) = delete;
};

// The save, the runtime settings and the log for every way of running: what went wrong on the terminal,
// the whole log in skyramp.log beside the save. The log opens before the save, so that what is wrong with
// the save is in it too.
struct Session {
    TerminalLog terminal;
    std::shared_ptr<app::RunLogFile> logFile;
    engine::OpenedPreferences save;
    engine::RuntimeOptions runtime;

    explicit Session(const Options& options) {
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
        // What the store says at exit (writes it could not store) belongs in the log file too.
        save.store.reset();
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

// The ads stand-in's network as the command line sets it.
platform::ads::AdSettings AdSettingsFrom(const Options& options) {
    platform::ads::AdSettings settings;
    if (options.adFill)
        settings.SetFill(*options.adFill);
    if (options.adLoadSeconds)
        settings.loadSeconds = *options.adLoadSeconds;
    settings.networkReachable = !options.noNetwork;
    return settings;
}

// Whether the ads answer as in a replay, which plays with the stand-in's own settings.
bool DefaultAds(const Options& options) {
    return !options.adFill && !options.adLoadSeconds && !options.noNetwork;
}

void Prepare(engine::Runtime& runtime, const Options& options) {
    platform::ConnectPlatformServices(runtime, AdSettingsFrom(options));
    scenes::RegisterBuildList(runtime);
}

// A recording that cannot start or be saved is said in one line.
bool Started(const std::string& problem) {
    if (!problem.empty())
        engine::Log::Error(problem);
    return problem.empty();
}

int RunScript(const Options& options) {
    Session session(options);
    if (session.SaveInUse())
        return 2;
    engine::HeadlessRuntime headless(session.runtime);
    Prepare(headless.runtime(), options);
    driver::DriverOptions driving;
    scenes::replays::RunRecorder recorder;
    driving.recording = !options.record.empty();
    if (driving.recording &&
        !Started(recorder.Start(headless.runtime(), {scenes::replays::RunMode::FirstScene, 0, 0},
                                driving.frameSeconds)))
        return career::kRunBadInput;
    headless.runtime().LoadFirstScene();
    driver::AutomationDriver automation(headless, driving);
    driver::RegisterGameCommands(automation);
    driver::RegisterCalendarCommands(automation);
    driver::RegisterAdCommands(automation);
    const int status = automation.RunScriptFile(options.script, std::cout, options.strict);
    if (recorder.Recording() && !Started(scenes::replays::WriteReplayFile(options.record, recorder.Finish())))
        return career::kRunFailed;
    return status;
}

// The --record file, when one was asked for; a run recorded only for its best run writes none.
bool Saved(career::RunRecording& recording, const std::string& path) {
    return path.empty() || !recording.Recording() || Started(recording.Save(path));
}

int RunReplay(const Options& options, const std::optional<std::string>& notice) {
    if (notice)
        std::fprintf(stderr, "skyramp: %s\n", notice->c_str());
    const career::ReplayOutcome outcome = career::PlayBackFile(options.replay);
    std::fprintf(outcome.status == career::kReplayMatched ? stdout : stderr, "skyramp: %s\n",
                 outcome.line.c_str());
    return outcome.status;
}

// A simulated player's run: 0 when every invariant held, 1 when one broke (its lines on standard error,
// the run's replay written), 2 for a level or race the save does not allow.
int RunHeadlessPlayer(const Options& options, Session& session) {
    engine::HeadlessRuntime headless(session.runtime);
    Prepare(headless.runtime(), options);
    scenes::players::PlayerRunOptions run;
    run.skill = *scenes::players::SkillNamed(options.player);
    run.seed = session.runtime.seed;
    run.race = options.race.has_value();
    if (run.race) {
        if (std::optional<std::string> refused = career::RaceLevelProblem(*options.race)) {
            engine::Log::Error(*refused);
            return career::kRunBadInput;
        }
        run.level = *options.race;
    } else {
        career::CareerChoice choice = career::ChooseLevelAndVehicle(options.level, options.vehicle);
        if (choice.problem) {
            engine::Log::Error(*choice.problem);
            return career::kRunBadInput;
        }
        run.level = choice.level;
        run.vehicle = choice.vehicle;
    }
    run.keepReplay = !options.record.empty();
    const std::filesystem::path folder = session.runtime.dataDirectory.empty()
                                             ? std::filesystem::temp_directory_path()
                                             : session.runtime.dataDirectory;
    run.replay =
        run.keepReplay
            ? options.record
            : (folder / (options.player + (run.race ? "-race-" : "-level-") + std::to_string(run.level) +
                         "-seed-" + std::to_string(run.seed) + ".replay"))
                  .string();
    const scenes::players::PlayerRunReport report = scenes::players::PlayOnce(headless, run);
    std::fputs(scenes::players::AccountOf(run, report).c_str(), stdout);
    for (const std::string& line : report.violations)
        std::fprintf(stderr, "skyramp: %s\n", line.c_str());
    return report.violations.empty() ? 0 : 1;
}

int RunHeadlessCareer(const Options& options, const std::optional<std::string>& notice) {
    Session session(options);
    if (session.SaveInUse())
        return 2;
    if (notice)
        session.Notice(*notice);
    if (!options.player.empty())
        return RunHeadlessPlayer(options, session);
    engine::HeadlessRuntime headless(session.runtime);
    Prepare(headless.runtime(), options);
    career::CareerRunOptions run;
    run.level = options.level;
    run.vehicle = options.vehicle;
    career::CareerRun career(headless, run);
    career::RunRecording recording;
    // Also recorded whenever the run can keep a best run, so that the best run can be replayed (when its
    // ads answer as a replay's do).
    if (!options.record.empty() || (!session.runtime.dataDirectory.empty() && DefaultAds(options))) {
        const std::string problem = recording.StartCareer(headless, run);
        if (!options.record.empty() && !Started(problem))
            return career::kRunBadInput;
    }
    const int status = career.Run();
    if (status == career::kRunBadInput) {
        engine::Log::Error(career.report().outcome);
        return status;
    }
    std::fputs(career.Account().c_str(), stdout);
    return Saved(recording, options.record) ? status : career::kRunFailed;
}

int RunHeadlessRace(const Options& options, const std::optional<std::string>& notice) {
    Session session(options);
    if (session.SaveInUse())
        return 2;
    if (notice)
        session.Notice(*notice);
    if (!options.player.empty())
        return RunHeadlessPlayer(options, session);
    engine::HeadlessRuntime headless(session.runtime);
    Prepare(headless.runtime(), options);
    // The same race levels as the menu's race list offers.
    if (std::optional<std::string> refused = career::RaceLevelProblem(*options.race)) {
        engine::Log::Error(*refused);
        return career::kRunBadInput;
    }
    career::RaceRunOptions raceOptions{*options.race};
    raceOptions.driving = options.raceDriving == "stop"    ? career::RaceDriving::Stop
                          : options.raceDriving == "coast" ? career::RaceDriving::Coast
                                                           : career::RaceDriving::Autopilot;
    career::RaceRun race(headless, raceOptions);
    career::RunRecording recording;
    if (!options.record.empty() && !Started(recording.StartRace(headless, {*options.race})))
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

// A watched replay's world. In a browser the window loop outlives WatchReplay, so this lives on the
// heap, kept by the loop's finish.
struct WatchedReplay {
    TerminalLog terminal;
    std::unique_ptr<scenes::replays::ReplayPlayer> player;
    engine::ManualClock clock;
    std::unique_ptr<engine::Runtime> runtime;
};

// Watches a recorded run in the window, in a runtime and store of its own (the player's save is not
// touched); the exit status says whether it matched, as the headless playback's does.
int WatchReplay(const Options& options, const window::Entry& window) {
    auto watched = std::make_shared<WatchedReplay>();
    scenes::replays::ReplayOpenResult opened = scenes::replays::ReplayPlayer::Open(options.replay);
    if (!opened.ok()) {
        std::fprintf(stderr, "skyramp: %s\n", opened.problem.c_str());
        return career::kReplayUnusable;
    }
    watched->player = std::move(opened.player);
    engine::RuntimeOptions settings;
    settings.clock = &watched->clock;
    settings.headless = false;
    watched->runtime = std::make_unique<engine::Runtime>(settings);
    if (std::optional<career::ReplayOutcome> refused =
            career::StartPlayBack(*watched->player, *watched->runtime)) {
        std::fprintf(stderr, "skyramp: %s\n", refused->line.c_str());
        return refused->status;
    }
    return window.watchReplay(*watched->runtime, watched->clock, *watched->player, WindowOptionsFrom(options),
                              [watched](const window::ReplayVerdict& verdict) {
                                  if (verdict.status != 0)
                                      return verdict.status;
                                  return !verdict.given || verdict.matched ? career::kReplayMatched
                                                                           : career::kReplayMismatched;
                              });
}

// Where a window run starts: straight in a level, as from the menu, or at the game's first scene.
// Nothing, with the problem, when the level cannot be played.
std::optional<scenes::replays::RunStart> StartWindowRun(engine::Runtime& runtime, const Options& options,
                                                        std::string& problem) {
    if (options.race) {
        // Straight onto the race's grid, as from the menu's race list, and only where it would offer it.
        if (std::optional<std::string> refused = career::RaceLevelProblem(*options.race)) {
            problem = *refused;
            return std::nullopt;
        }
        problem = scenes::play::StartRaceLevel(runtime, *options.race).problem;
        return scenes::replays::RunStart{scenes::replays::RunMode::Race, *options.race, 0};
    }
    if (!options.level && !options.vehicle) {
        runtime.LoadFirstScene();
        return scenes::replays::RunStart{scenes::replays::RunMode::FirstScene, 0, 0};
    }
    // On the same terms as the headless run; with --vehicle, in that vehicle at the ramp's start, as after
    // Next.
    career::CareerChoice choice = career::ChooseLevelAndVehicle(options.level, options.vehicle);
    if (choice.problem) {
        problem = *choice.problem;
        return std::nullopt;
    }
    scenes::play::CareerStart start{choice.level, std::nullopt};
    if (options.vehicle)
        start.vehicleAtRampStart = choice.vehicle;
    problem = scenes::play::StartCareerLevel(runtime, start).problem;
    return scenes::replays::RunStart{scenes::replays::RunMode::Career, choice.level,
                                     start.vehicleAtRampStart.value_or(0)};
}

// A window run's world. In a browser the window loop outlives RunWindow, so this lives on the heap, kept
// by the loop's finish.
struct WindowGame {
    Session session;
    engine::ManualClock clock;
    std::unique_ptr<engine::Runtime> runtime;
    scenes::replays::RunRecorder recorder;
    explicit WindowGame(const Options& options) : session(options) {}
};

int RunWindow(const Options& options, const window::Entry& window) {
    auto game = std::make_shared<WindowGame>(options);
    if (game->session.SaveInUse())
        return 2;
    game->session.runtime.headless = false;
    game->session.runtime.clock = &game->clock;
    game->runtime = std::make_unique<engine::Runtime>(game->session.runtime);
    engine::Runtime& runtime = *game->runtime;
    Prepare(runtime, options);
    std::string problem;
    const std::optional<scenes::replays::RunStart> start = StartWindowRun(runtime, options, problem);
    if (!problem.empty()) {
        engine::Log::Error(problem);
        return career::kRunBadInput;
    }
    // A run that starts in a level is also recorded whenever it can keep a best run, so that the best
    // run can be replayed (when its ads answer as a replay's do); a whole session from the first scene
    // only when asked.
    const bool inALevel = start && start->mode != scenes::replays::RunMode::FirstScene;
    const bool keepsBestRun = inALevel && DefaultAds(options) && !game->session.runtime.dataDirectory.empty();
    if (start && (!options.record.empty() || keepsBestRun)) {
        const std::string failed = game->recorder.Start(runtime, *start, window::kSimulationFrameSeconds);
        if (!options.record.empty() && !Started(failed))
            return career::kRunBadInput;
    }
    return window.runWindowed(
        {&runtime, &game->clock, nullptr}, WindowOptionsFrom(options),
        [game, record = options.record](int status) {
            if (!record.empty() && game->recorder.Recording() &&
                !Started(scenes::replays::WriteReplayFile(record, game->recorder.Finish())))
                return career::kRunFailed;
            return status;
        });
}

std::string NoWindowReason() {
    std::string problem;
    const window::Entry* window = app::OpenWindowLibrary(problem);
    if (window == nullptr)
        return problem;
    if (!window->displayRequested())
        return "there is no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    std::string variables;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0')
            variables += (variables.empty() ? "" : ", ") + std::string(name) + "=" + value;
    }
    return "the display cannot be opened (" + variables + ")";
}

bool CanOpenWindow() {
    std::string problem;
    const window::Entry* window = app::OpenWindowLibrary(problem);
    return window != nullptr && window->canOpenWindow();
}

// The window runs, once the choice is made: a front end that cannot be had is said as a window that
// cannot be opened is.
int RunInWindow(const Options& options, app::RunKind kind) {
    std::string problem;
    const window::Entry* window = app::OpenWindowLibrary(problem);
    if (window == nullptr) {
        std::fprintf(stderr, "skyramp: %s\n", problem.c_str());
        return 1;
    }
    return kind == app::RunKind::WatchReplay ? WatchReplay(options, *window) : RunWindow(options, *window);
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
    const app::RunChoice choice = app::ChooseRun(options, {CanOpenWindow, NoWindowReason});
    switch (choice.kind) {
        case app::RunKind::Refused:
            std::fprintf(stderr, "skyramp: %s\n", choice.line->c_str());
            return app::kExitBadCommandLine;
        case app::RunKind::Replay:
            return RunReplay(options, choice.line);
        case app::RunKind::Script:
            return RunScript(options);
        case app::RunKind::HeadlessRace:
            return RunHeadlessRace(options, choice.line);
        case app::RunKind::HeadlessCareer:
            return RunHeadlessCareer(options, choice.line);
        case app::RunKind::WatchReplay:
        case app::RunKind::Window:
            break;
    }
    return RunInWindow(options, choice.kind);
}
