/*
 * Moves the player's name and icon between the saved preferences and the profile widgets. Enabling
 * loads both, and sends the icon through the same method as a tap, so the mark, the pictures and
 * the saved id agree. The typed name reaches the preferences only on disabling, so closing the
 * panel by any route that disables it stores the name.
 */
#include "game/menu/ProfileScreenHandler.h"

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/SceneSteps.h"
#include "game/menu/MainMenuController.h"
#include "game/menu/MenuSteps.h"

using engine::Prefs;
using gameplay::SetShown;
namespace keys = core::keys;

namespace {

void ShowIcon(const engine::Ref<engine::Image>& image, const std::string& icon) {
    if (image)
        image->overrideSprite = icon;
}

}  // namespace

void ProfileScreenHandler::OnEnable() {
    if (playerNameIF)
        playerNameIF->SetText(Prefs::GetString(keys::PlayerName));
    if (playerIcons.empty())
        return;
    // The fallback icon 0 is a valid index only because an empty list has already returned.
    const int icon = menu::SavedPlayerIcon(playerIcons.size());
    ShowIcon(PlayerSelectedIcon, playerIcons[static_cast<size_t>(icon)]);
    // The click handler also writes the id back, so an out-of-range saved id is replaced by 0.
    OnBtnPlayerIconClick(icon);
}

void ProfileScreenHandler::OnDisable() {
    if (playerNameIF)
        Prefs::SetString(keys::PlayerName, playerNameIF->text());
    // When the scene unloads the menu may be gone before this panel.
    if (MainMenuController)
        MainMenuController->show_coin();
    // Leaves the name view on for the next opening, even when the panel closes while an icon is
    // being chosen.
    SetShown(profileScreen, true);
}

void ProfileScreenHandler::OnBtnPlayerIconClick(int iconID) {
    if (iconID < 0 || static_cast<size_t>(iconID) >= playerIcons.size()) {
        engine::Log::Error("no player icon " + std::to_string(iconID) + " among " +
                           std::to_string(playerIcons.size()));
        return;
    }
    // All marks go off first, so just the picked icon's mark remains.
    gameplay::SetAllShown(isSelectedPlayerIcon, false);
    const std::string& icon = playerIcons[static_cast<size_t>(iconID)];
    ShowIcon(PlayerSelectedIcon, icon);
    ShowIcon(mPlayerIcon, icon);
    Prefs::SetInt(keys::playerIconID, iconID);
    SetShown(gameplay::EntryOrError(isSelectedPlayerIcon, iconID, "player icon mark"), true);
}

void ProfileScreenHandler::OnBtnMainPlayerIconClick() {
    SetShown(profileScreen, false);
}

void ProfileScreenHandler::OnBtnPlayerIconSureClick() {
    SetShown(profileScreen, true);
}

void ProfileScreenHandler::UpdateTextLength() {
    if (!playerNameIF || !IFLengthCounter || playerNameIF->text().empty())
        return;
    IFLengthCounter->text = std::to_string(menu::CharacterCount(playerNameIF->text())) + "/20";
}
