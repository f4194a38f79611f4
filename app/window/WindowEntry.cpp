#include "app/window/WindowEntry.h"

#include <memory>

#include "app/window/GlWindow.h"
#include "app/window/ReplayControls.h"
#include "app/window/WindowFrontEnd.h"
#include "app/window/WindowLoop.h"
#include "scenes/replays/ReplayPlayer.h"

namespace window {
namespace {

int Watch(engine::Runtime& runtime, engine::ManualClock& clock, scenes::replays::ReplayPlayer& player,
          const WindowOptions& options, ReplayFinish finish) {
    // On the heap, kept by the loop's finish: in a browser the loop outlives this call.
    auto controls = std::make_shared<ReplayControls>(player);
    const WindowRun run{&runtime, &clock, controls.get(), player.replay().header.frameSeconds};
    return RunWindowed(run, options, [controls, finish = std::move(finish)](int status) {
        return finish({status, !controls->verdict().empty(), controls->matched()});
    });
}

constexpr Entry kEntry{DisplayRequested, CanOpenWindow, RunWindowed, Watch};

}  // namespace
}  // namespace window

extern "C" const window::Entry* skyramp_window_entry() {
    return &window::kEntry;
}
