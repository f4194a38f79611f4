// The game's executable: a window when a display can be had, else the headless career run; the
// automation driver with --script.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/career/CareerRun.h"
#include "app/driver/AutomationDriver.h"
#include "app/driver/GameCommands.h"
#include "app/window/WindowFrontEnd.h"
#include "engine/log/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/core/PrefsKeys.h"
#include "game/core/Progress.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SceneTable.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"

namespace {

struct Options {
    std::string dataDirectory;
    std::optional<unsigned> seed;
    bool headless = false;
    std::optional<int> level;
    int vehicle = 1;
    bool vehicleGiven = false;
    std::string script;
    bool strict = false;
    std::string screenshot;
    int frames = 120;
    std::string size = "1280x720";
    bool fullscreen = false;
    bool mute = false;
};

// The save, the runtime settings and the log for every way of running: errors on the terminal, the whole
// log in skyramp.log beside the save.
struct Session {
    std::shared_ptr<engine::StreamLogSink> stderrSink =
        std::make_shared<engine::StreamLogSink>(stderr, false, /*errorsOnly=*/true);
    std::shared_ptr<engine::StreamLogSink> fileSink;
    engine::OpenedPreferences save;
    engine::RuntimeOptions runtime;

    explicit Session(const Options& options) {
        engine::Log::AddSink(stderrSink);
        save = engine::OpenPreferenceStore(options.dataDirectory);
        if (save.problem)
            engine::Log::Error(*save.problem);
        if (save.savedToDisk) {
            if (std::FILE* file = std::fopen((save.file.parent_path() / "skyramp.log").c_str(), "w")) {
                fileSink = std::make_shared<engine::StreamLogSink>(file, true);
                engine::Log::AddSink(fileSink);
            }
        }
        runtime.store = save.store.get();
        // Without --seed every run differs, as a player expects (prizes, chests).
        runtime.seed = options.seed.value_or(std::random_device{}());
        if (save.savedToDisk)
            runtime.dataDirectory = save.file.parent_path();
    }
    ~Session() {
        engine::Log::RemoveSink(stderrSink);
        if (fileSink)
            engine::Log::RemoveSink(fileSink);
    }
};

void Prepare(engine::Runtime& runtime) {
    platform::ConnectPlatformServices(runtime);
    scenes::RegisterBuildList(runtime);
}

int RunScript(const Options& options) {
    Session session(options);
    engine::HeadlessRuntime headless(session.runtime);
    Prepare(headless.runtime());
    headless.runtime().LoadFirstScene();
    driver::AutomationDriver automation(headless);
    driver::RegisterGameCommands(automation);
    return automation.RunScriptFile(options.script, std::cout, options.strict);
}

int RunHeadlessCareer(const Options& options) {
    Session session(options);
    engine::HeadlessRuntime headless(session.runtime);
    Prepare(headless.runtime());
    career::CareerRunOptions run;
    run.level = options.level;
    run.vehicle = options.vehicle;
    career::CareerRun career(headless, run);
    int status = career.Run();
    std::fputs(career.Account().c_str(), stdout);
    return status;
}

std::optional<window::WindowOptions> WindowOptionsFrom(const Options& options) {
    window::WindowOptions window;
    if (std::sscanf(options.size.c_str(), "%dx%d", &window.width, &window.height) != 2 || window.width < 64 ||
        window.height < 64 || window.width > 16384 || window.height > 16384) {
        std::fprintf(stderr, "skyramp: --size takes WIDTHxHEIGHT, e.g. 1280x720 (got %s)\n",
                     options.size.c_str());
        return std::nullopt;
    }
    window.fullscreen = options.fullscreen;
    window.mute = options.mute;
    window.screenshotPath = options.screenshot;
    window.screenshotFrames = options.frames;
    return window;
}

int RunWindow(const Options& options) {
    std::optional<window::WindowOptions> window = WindowOptionsFrom(options);
    if (!window)
        return 2;
    Session session(options);
    session.runtime.headless = false;
    engine::Runtime runtime(session.runtime);
    Prepare(runtime);
    if (options.level) {
        // Straight into a level, as from the menu (which writes the first-run values of a new save);
        // with --vehicle, in that vehicle at the ramp's start, as after Next.
        if (engine::Prefs::GetInt(core::keys::EconomyIntialized) != 1)
            core::WriteFirstRunValues();
        if (engine::Prefs::GetInt(core::keys::RampNumber(*options.level)) != 1) {
            std::fprintf(stderr, "skyramp: level %d is not open yet\n", *options.level);
            return 2;
        }
        engine::Prefs::SetInt(core::keys::mode_is, 0);
        engine::Prefs::SetInt(core::keys::selected_level_is, *options.level);
        if (options.vehicleGiven) {
            GameManager::VehicleNum = options.vehicle;
            GameManager::from_next = true;
        }
        runtime.scenes().LoadScene(gameplay::GamePlayScene);
    } else {
        runtime.LoadFirstScene();
    }
    return window::RunWindowed(runtime, *window);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Skyramp: a driving and stunt game"};
    Options options;
    app.add_option(
        "--data-dir", options.dataDirectory,
        "folder of the save (default: $SKYRAMP_DATA_DIR, $XDG_DATA_HOME/skyramp or ~/.local/share/skyramp)");
    app.add_option("--seed", options.seed, "seed of the game's random numbers, for a repeatable run");
    app.add_flag("--headless", options.headless,
                 "no window: play the career level headless and print an account");
    app.add_option("--level", options.level, "the career level to play (default: the furthest open level)");
    auto* vehicle = app.add_option("--vehicle", options.vehicle,
                                   "the vehicle to take, 1 to 10 (in a window, with --level: start in it)")
                        ->check(CLI::Range(1, 10));
    app.add_option("--script", options.script, "run the automation driver on FILE (- reads standard input)");
    app.add_flag("--strict", options.strict, "with --script: stop at the first error, exit status 1");
    app.add_option("--screenshot", options.screenshot,
                   "render --frames frames, write a PNG to FILE and exit");
    app.add_option("--frames", options.frames, "frames before the screenshot")->check(CLI::Range(1, 100000));
    app.add_option("--size", options.size, "window size WIDTHxHEIGHT");
    app.add_flag("--fullscreen", options.fullscreen, "fill the screen");
    app.add_flag("--mute", options.mute, "no sound");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    }
    options.vehicleGiven = vehicle->count() > 0;
    if (!options.script.empty())
        return RunScript(options);
    if (!options.headless && (!options.screenshot.empty() || window::CanOpenWindow()))
        return RunWindow(options);
    return RunHeadlessCareer(options);
}
