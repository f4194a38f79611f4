// The game's executable. Opens the save, makes the runtime, loads the first scene of the build list and
// runs frames until the game quits.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/runtime/Runtime.h"
#include "engine/scenes/Scene.h"
#include "platform/services/PlatformServices.h"
#include "scenes/BuildList.h"

namespace {

struct Options {
    std::string dataDirectory;
    unsigned seed = 0;
    bool headless = false;
};

int Run(const Options& options) {
    auto stderrSink = std::make_shared<engine::StreamLogSink>(stderr);
    engine::Log::AddSink(stderrSink);

    engine::OpenedPreferences save = engine::OpenPreferenceStore(options.dataDirectory);
    if (save.problem)
        engine::Log::Error(*save.problem);

    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.store = save.store.get();
    runtimeOptions.seed = options.seed;
    runtimeOptions.headless = true;
    if (save.savedToDisk)
        runtimeOptions.dataDirectory = save.file.parent_path();
    engine::Runtime runtime(runtimeOptions);
    platform::ConnectPlatformServices(runtime);

    int scenes = scenes::RegisterBuildList(runtime);
    if (scenes == 0) {
        std::printf(
            "skyramp: the engine, the save store and the SDK stand-ins are in place, but no scene is built "
            "yet "
            "(consent, main menu and gameplay come next); nothing to play.\n");
        std::printf("save: %s\n", save.savedToDisk ? save.file.c_str() : "in memory only");
        engine::Log::RemoveSink(stderrSink);
        return 0;
    }
    runtime.LoadFirstScene();
    while (!runtime.QuitRequested())
        runtime.Frame(1.0 / 60.0);
    engine::Log::RemoveSink(stderrSink);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Skyramp: a driving and stunt game"};
    Options options;
    app.add_option("--data-dir", options.dataDirectory,
                   "folder of the save (default: $SKYRAMP_DATA_DIR, "
                   "$XDG_DATA_HOME/skyramp or ~/.local/share/skyramp)");
    app.add_option("--seed", options.seed, "seed of the game's random numbers, for a repeatable run");
    app.add_flag("--headless", options.headless, "run without a window");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    }
    return Run(options);
}
