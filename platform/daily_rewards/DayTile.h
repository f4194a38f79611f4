#pragma once

#include "engine/math/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Widgets.h"
#include "platform/daily_rewards/DailyRewards.h"

namespace platform::daily_rewards {

// One day of the calendar on screen: its number, its prize and whether it is open, still to come or
// claimed. Its owner gives it the day and prize, runs Initialize once, then sets `state` and runs
// Refresh whenever the calendar moves.
class DayTile : public engine::Component {
  public:
    enum class State { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };

    int day = 0;
    Reward reward;
    State state = State::UNCLAIMED_UNAVAILABLE;

    engine::Ref<engine::Image> background;
    engine::Ref<engine::Text> textDay;
    engine::Ref<engine::Text> textReward;  // the amount; empty for a prize without one
    engine::Ref<engine::Text> textUnit;
    engine::Ref<engine::Image> imageReward;
    engine::Ref<engine::GameObject> claimedMark;

    engine::Color availableColor{0.96f, 0.62f, 0.1f, 1};
    engine::Color unavailableColor{0.3f, 0.36f, 0.46f, 1};
    engine::Color claimedColor{0.16f, 0.42f, 0.24f, 1};

    // Writes the day and the prize into the tile's widgets.
    void Initialize();
    // Shows the state: the background's colour and the claimed mark.
    void Refresh();
};

}  // namespace platform::daily_rewards
