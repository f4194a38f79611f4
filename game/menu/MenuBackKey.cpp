#include "game/menu/MenuBackKey.h"

#include "engine/input/Input.h"
#include "engine/objects/GameObject.h"
#include "game/daily/DailyRewardsInterface.h"
#include "game/menu/MainMenuController.h"

namespace {

using ObjectRef = MainMenuController::ObjectRef;

bool Shown(const ObjectRef& object) {
    return object && object->activeInHierarchy();
}

bool DialogShown(const MainMenuController& menu, std::string_view name) {
    if (!menu.Canvas)
        return false;
    const engine::GameObject* dialog = menu.Canvas->FindChild(name);
    return dialog != nullptr && dialog->activeInHierarchy();
}

// The day's prize panel sits over the calendar: the back key closes it first, as its OK button does, so it
// is not still up when the calendar opens again.
void CloseDailyLayer(MainMenuController& menu) {
    auto* daily = menu.daily_reward_panel->GetComponent<DailyRewardsInterface>();
    if (daily != nullptr && Shown(daily->panelReward))
        daily->Close_Reward_Given_Panel();
    else
        menu.close_reward_panel();
}

// Front to back: the dialogs over everything, the panels a new player meets first, then the way from
// a level page back to home.
void GoBack(MainMenuController& menu) {
    if (DialogShown(menu, "ExitDialogue"))
        menu.onNo();
    else if (DialogShown(menu, "RateUsDialogue"))
        menu.Later();
    else if (Shown(menu.profileselection))
        menu.profileselection->SetActive(false);  // as its DONE button: the name is stored on close
    else if (Shown(menu.daily_reward_panel))
        CloseDailyLayer(menu);
    else if (Shown(menu.LevelSelectionPanel) || Shown(menu.LevelSelectionPanel_multiplayer))
        menu.back_btn_of_level_selection_panel();
    else if (Shown(menu.MapSelection))
        menu.back_of_map_selection();
    else if (Shown(menu.ModeSelection))
        menu.back_of_mode_selection();
    else if (Shown(menu.CanvasBackground))
        menu.OnExitButton();
}

}  // namespace

void MenuBackKey::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape))
        return;
    MainMenuController* menu = GetComponent<MainMenuController>();
    if (menu != nullptr && !menu->Loading())
        GoBack(*menu);
}
