/*
 * Reads the chosen vehicle number when enabled and activates the matching car, leaving the other
 * cars as they are.
 */
#include "game/cutscenes/cutscenecarenabler.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefsKeys.h"

void cutscenecarenabler::OnEnable() {
    const int number = engine::Prefs::GetInt(core::keys::CarNumber);
    // With three cars, numbers 1 to 3 pass and index 0 to 2.
    if (number < 1 || static_cast<size_t>(number) > Cars.size()) {
        engine::Log::Error("cutscenecarenabler: no cut-scene car for vehicle " + std::to_string(number));
        return;
    }
    if (engine::GameObject* car = Cars[static_cast<size_t>(number - 1)].Get())
        car->SetActive(true);
}
