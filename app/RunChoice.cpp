/*
 * Maps options that ParseCommandLine has already checked to one way of running, settling first the
 * cases that need no display, so that canOpenWindow is not called for them.
 */
#include "app/RunChoice.h"

namespace app {

RunChoice ChooseRun(const Options& options, const Display& display) {
    const RunKind headless = options.race ? RunKind::HeadlessRace : RunKind::HeadlessCareer;
    if (!options.replay.empty() && !options.watch)
        return {RunKind::Replay, std::nullopt};
    if (!options.script.empty())
        return {RunKind::Script, std::nullopt};
    if (options.headless)
        return {headless, std::nullopt};
    // Replays without --watch have returned above, so any replay left is one to watch.
    const bool watch = !options.replay.empty();
    if (!watch && !options.screenshot.empty())
        return {RunKind::Window, std::nullopt};
    if (display.canOpenWindow())
        return {watch ? RunKind::WatchReplay : RunKind::Window, std::nullopt};
    // Falling back to headless would drop these options unnoticed.
    if (!options.windowOnly.empty())
        return {RunKind::Refused,
                display.whyNot() + ", and " + options.windowOnly.front() + " needs a window"};
    if (watch)
        return {RunKind::Replay, display.whyNot() + ", so the replay plays back headless"};
    return {headless, display.whyNot() + ", so the game runs headless"};
}

}  // namespace app
