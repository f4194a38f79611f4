/*
 * Reads the stored mode once, in Start, so a later change of mode does not bring the weapon back.
 */
#include "game/props/weapon_on_off.h"

#include "engine/prefs/Prefs.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"

void weapon_on_off::Start() {
    if (engine::Prefs::GetInt(core::keys::mode_is) == core::RaceMode)
        gameObject()->SetActive(false);
}
