#pragma once

#include <functional>

namespace engine {
class GameObject;
}

namespace platform::racing {

// Extension points the game registers on, so the racing kit never names a game class. Class-wide:
// reset with every new runtime. A hook left empty is skipped.
struct RaceHooks {
    // The count-down has begun.
    std::function<void()> countdownStarted;
    // The race has begun: the lights went green.
    std::function<void()> raceStarted;
    // Whether the game counts the race as started; until then opponents hold their brakes. Empty: the
    // kit's own start.
    std::function<bool()> raceIsRunning;
    // The player crossed the finish line after a full race; called once per race.
    std::function<void()> playerFinished;
    // The vehicle the player races in (its root), or null.
    std::function<engine::GameObject*()> playerVehicle;

    static RaceHooks& Current();
};

}  // namespace platform::racing
