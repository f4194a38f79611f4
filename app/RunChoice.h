#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace app {

enum class RunKind { Replay, WatchReplay, Script, HeadlessCareer, HeadlessRace, Window, Refused };

struct RunChoice {
    RunKind kind = RunKind::Window;
    // Refused: the one line that says why. Otherwise, when set: why the run is headless though a window
    // was wanted, said on the terminal before it starts.
    std::optional<std::string> line;
};

// Whether a window can be had, asked only when the choice depends on it (the probe opens one).
struct Display {
    std::function<bool()> canOpenWindow;
    std::function<std::string()> whyNot;
};

// The way of running the options ask for. Without a display the game runs headless as the same options
// with --headless would, so what a window would have played (a race, a replay to watch) is still played.
RunChoice ChooseRun(const Options& options, const Display& display);

}  // namespace app
