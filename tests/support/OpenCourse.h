#pragma once

#include "engine/prefs/Prefs.h"
#include "game/core/PrefsKeys.h"

// A save that owns vehicle 1 and has the career level open, as after playing every level before it.
inline void OpenCourseWithVehicleOne(int level) {
    namespace keys = core::keys;
    engine::Prefs::SetInt(keys::EconomyIntialized, 1);
    engine::Prefs::SetInt(keys::VehicleNumber(1), 1);
    engine::Prefs::SetInt(keys::RampNumber(level), 1);
    engine::Prefs::SetInt(keys::RampsUnlocked, level);
}
