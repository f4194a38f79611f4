#pragma once

#include <string>
#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"
#include "engine/ui/Widgets.h"

class MainMenuController;

// The profile panel: the player's name, stored when the panel closes, and icon, stored when picked.
class ProfileScreenHandler : public engine::Behaviour {
  public:
    engine::Ref<engine::InputField> playerNameIF;  // its character limit is the scene's
    engine::Ref<engine::Text> IFLengthCounter;
    std::vector<std::string> playerIcons;                  // sprites, by icon id
    engine::Ref<engine::GameObject> profileScreen;         // the name view; hidden while an icon is chosen
    engine::Ref<::MainMenuController> MainMenuController;  // its header is refreshed on closing
    std::vector<engine::Ref<engine::GameObject>> isSelectedPlayerIcon;  // one mark per icon
    engine::Ref<engine::Image> mPlayerIcon;
    engine::Ref<engine::Image> PlayerSelectedIcon;

    void OnEnable() override;
    void OnDisable() override;

    void OnBtnPlayerIconClick(int iconID);
    void OnBtnMainPlayerIconClick();
    void OnBtnPlayerIconSureClick();
    void UpdateTextLength();
};
