#include "scenes/replays/SavedValues.h"

namespace scenes::replays {

SavedValues SavedValuesOf(const engine::PreferenceStore& store) {
    SavedValues values;
    for (std::string& key : store.Keys()) {
        // An int key reads the same whatever default it is asked with; a string key reads as the default.
        if (store.GetInt(key, 0) == store.GetInt(key, 1)) {
            const int number = store.GetInt(key);
            values.emplace_back(std::move(key), number);
        } else {
            std::string text = store.GetString(key);
            values.emplace_back(std::move(key), std::move(text));
        }
    }
    return values;
}

void RestoreSavedValues(engine::PreferenceStore& store, const SavedValues& values) {
    store.DeleteAll();
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value))
            store.SetInt(key, *number);
        else
            store.SetString(key, std::get<std::string>(value));
    }
}

}  // namespace scenes::replays
