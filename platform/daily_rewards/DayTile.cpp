/*
 * Copies a day's number, prize and state into whichever widgets are set, skipping the others.
 * Initialize writes what stays fixed for the tile, and Refresh writes what follows its state.
 */
#include "platform/daily_rewards/DayTile.h"

#include <string>

#include "engine/objects/GameObject.h"

namespace platform::daily_rewards {

void DayTile::Initialize() {
    if (textDay)
        textDay->text = "DAY " + std::to_string(day);
    if (textReward)
        textReward->text = reward.amount >= 1 ? std::to_string(reward.amount) : std::string();
    if (textUnit)
        textUnit->text = reward.unit;
    if (imageReward)
        imageReward->sprite = reward.sprite;
}

void DayTile::Refresh() {
    if (background) {
        // A state that is neither available nor claimed falls through to the unavailable colour.
        background->color = state == State::UNCLAIMED_AVAILABLE ? availableColor
                            : state == State::CLAIMED           ? claimedColor
                                                                : unavailableColor;
    }
    if (claimedMark)
        claimedMark->SetActive(state == State::CLAIMED);
}

}  // namespace platform::daily_rewards
