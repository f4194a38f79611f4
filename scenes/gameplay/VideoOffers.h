#pragma once

#include <string>

#include "engine/objects/GameObject.h"
#include "scenes/gameplay/UiKit.h"

// Watch-video coin offers: a button that shows the rewarded video and pays its coins once the video is
// over, and the notice it opens.
namespace scenes::gameplay_scene {

// "CoinRewardNotice": hidden, shows the coins paid and hides again on OK. A dialog of GeneralUI is made
// navigable with the others; elsewhere the caller marks it.
engine::GameObject* BuildCoinRewardNotice(engine::GameObject* parent);
engine::GameObject* CoinOfferButton(std::string name, engine::GameObject* parent, const ui::Place& place,
                                    engine::GameObject* notice);

}  // namespace scenes::gameplay_scene
