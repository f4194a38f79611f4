#include "app/window/WindowEntry.h"

#include "app/window/GlWindow.h"
#include "app/window/ReplayControls.h"
#include "app/window/WindowFrontEnd.h"
#include "scenes/replays/ReplayPlayer.h"

namespace window {
namespace {

int RunGame(engine::Runtime& runtime, engine::ManualClock& clock, const WindowOptions& options) {
    return RunWindowed({&runtime, &clock, nullptr}, options);
}

WatchedReplay Watch(engine::Runtime& runtime, engine::ManualClock& clock,
                    scenes::replays::ReplayPlayer& player, const WindowOptions& options) {
    ReplayControls controls(player);
    WatchedReplay watched;
    watched.status = RunWindowed({&runtime, &clock, &controls, player.replay().header.frameSeconds}, options);
    watched.verdict = !controls.verdict().empty();
    watched.matched = controls.matched();
    return watched;
}

constexpr Entry kEntry{DisplayRequested, CanOpenWindow, RunGame, Watch};

}  // namespace
}  // namespace window

extern "C" const window::Entry* skyramp_window_entry() {
    return &window::kEntry;
}
