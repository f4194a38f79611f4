#pragma once

#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Widgets.h"

class GameManager;
class VehicleCheckScript;

// The gameplay scene's widgets: the heads-up display, GeneralUI with its named dialogs, the chest
// and reward panels, the fade, the course error and the loading screen. Buttons call the controller
// they are given, if it is still there.
namespace scenes::gameplay_scene {

struct Interface {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* hud = nullptr;
    engine::GameObject* generalUI = nullptr;

    engine::GameObject* timer = nullptr;
    engine::Text* timerText = nullptr;
    engine::Slider* timerSlider = nullptr;
    engine::GameObject* coinText = nullptr;
    engine::GameObject* levelNumber = nullptr;
    engine::Text* levelText = nullptr;
    engine::GameObject* speed = nullptr;
    engine::GameObject* speedPanel = nullptr;  // behind the speedometer, shown with it
    engine::Text* speedText = nullptr;
    engine::GameObject* startHint = nullptr;
    engine::GameObject* respawnNotice = nullptr;
    engine::GameObject* coinPopUp = nullptr;
    engine::GameObject* pointsPopUp = nullptr;
    engine::GameObject* magnetParent = nullptr;
    std::vector<engine::GameObject*> magnetIcons;
    engine::GameObject* levelTask = nullptr;
    engine::GameObject* itemIcon = nullptr;
    engine::Animator* itemAnimation = nullptr;
    engine::GameObject* dummyIcon = nullptr;
    engine::Text* itemCount = nullptr;
    engine::GameObject* onFootControls = nullptr;
    engine::GameObject* vehicleControls = nullptr;

    engine::GameObject* popUp = nullptr;
    engine::GameObject* playButton = nullptr;
    engine::GameObject* buyButton = nullptr;
    engine::GameObject* notEnoughCash = nullptr;
    engine::Text* notEnoughCashText = nullptr;
    engine::GameObject* afterUnlock = nullptr;
    engine::Text* afterUnlockText = nullptr;
    engine::Text* prize = nullptr;
    engine::Text* balance = nullptr;
    engine::Text* timeTaken = nullptr;

    engine::GameObject* levelRewardPanel = nullptr;
    engine::GameObject* chestPanel = nullptr;
    std::vector<engine::GameObject*> chests;
    engine::GameObject* blueprintReward = nullptr;
    engine::GameObject* chestCloseButton = nullptr;
    engine::GameObject* fader = nullptr;
    engine::GameObject* courseError = nullptr;
    engine::Text* courseErrorMessage = nullptr;

    engine::GameObject* loadingScreen = nullptr;
    engine::Image* loadingBar = nullptr;
    engine::Text* loadingText = nullptr;
};

// `anyArea` serves the pop-up's buy button: it buys whichever vehicle the pop-up shows.
Interface BuildInterface(GameManager& manager, VehicleCheckScript* anyArea);

}  // namespace scenes::gameplay_scene
