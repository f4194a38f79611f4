/*
 * On each enable, compares saved career progress with the threshold and sets the cover and the
 * button's response together.
 */
#include "game/menu/MultiplayerModeButton.h"

#include "engine/prefs/Prefs.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/SceneSteps.h"

void MultiplayerModeButton::OnEnable() {
    button = GetComponent<engine::Button>();
    // Strictly greater: a stored 10 stays closed and 11 opens.
    const bool open = engine::Prefs::GetInt(core::keys::RampsUnlocked) > CareerLevelsBeforeRaces;
    gameplay::SetShown(blackPanel, !open);
    if (button)
        button->interactable = open;
}
