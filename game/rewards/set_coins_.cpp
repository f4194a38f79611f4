/*
 * Shows the coin balance and keeps a shared list of the enabled labels to refresh.
 */
#include "game/rewards/set_coins_.h"

#include <algorithm>
#include <string>

#include "engine/ui/Widgets.h"
#include "game/core/Coins.h"

void set_coins_::OnEnable() {
    showing_.push_back(this);
    Refresh();
}

void set_coins_::OnDisable() {
    // The list holds raw pointers, so a label has to leave it before it is destroyed.
    std::erase(showing_, this);
}

void set_coins_::Refresh() {
    if (auto* label = GetComponent<engine::Text>())
        label->text = std::to_string(std::max(0, core::CoinBalance()));
}

void set_coins_::RefreshAll() {
    for (set_coins_* label : showing_)
        label->Refresh();
}
