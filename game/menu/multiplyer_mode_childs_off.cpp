/*
 * Reads the saved mode on every enable and again at start, and deactivates its own object when
 * that is race mode.
 */
#include "game/menu/multiplyer_mode_childs_off.h"

#include "engine/prefs/Prefs.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"

void multiplyer_mode_childs_off::OnEnable() {
    HideInRaceMode();
}

void multiplyer_mode_childs_off::Start() {
    HideInRaceMode();
}

void multiplyer_mode_childs_off::HideInRaceMode() {
    if (engine::Prefs::GetInt(core::keys::mode_is) == core::RaceMode)
        gameObject()->SetActive(false);
}
