/*
 * Forwards static calls to the store last installed, through one pointer shared by the whole
 * process. Reads check that pointer themselves and fall back silently; changes go through
 * StoreForWrite, so a lost one is logged.
 */
#include "engine/prefs/Prefs.h"

#include "engine/log/Log.h"

namespace engine {
namespace {

PreferenceStore* installed = nullptr;

// Returns the store, or logs that the change of `key` is lost.
PreferenceStore* StoreForWrite(std::string_view key) {
    // The null is still returned after logging, so callers need only skip the change.
    if (!installed) {
        Log::Error("No preference store is installed; the change of \"" + std::string(key) +
                   "\" was dropped.");
    }
    return installed;
}

}  // namespace

void Prefs::Use(PreferenceStore* store) {
    // Only the pointer changes: the previous store is neither committed nor destroyed.
    installed = store;
}
PreferenceStore* Prefs::Store() {
    return installed;
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return installed ? installed->GetInt(key, defaultValue) : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return installed ? installed->GetString(key, defaultValue) : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
    // Without a store this is false, just as for an absent key; Store() tells the two apart.
    return installed && installed->HasKey(key);
}

void Prefs::SetInt(std::string_view key, int value) {
    if (PreferenceStore* store = StoreForWrite(key))
        store->SetInt(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    if (PreferenceStore* store = StoreForWrite(key))
        store->SetString(key, value);
}

void Prefs::DeleteKey(std::string_view key) {
    if (PreferenceStore* store = StoreForWrite(key))
        store->DeleteKey(key);
}

}  // namespace engine
