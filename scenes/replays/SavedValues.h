#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace scenes::replays {

using SavedValues = std::vector<std::pair<std::string, engine::PreferenceValue>>;

// Every key of the store with its value and type, in key order.
SavedValues SavedValuesOf(const engine::PreferenceStore& store);
// Makes the store hold exactly these values.
void RestoreSavedValues(engine::PreferenceStore& store, const SavedValues& values);

}  // namespace scenes::replays
