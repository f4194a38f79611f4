/*
 * Builds the typed reads on the one Find that each store supplies, and implements the ordered map
 * that can back it. Type mismatches are settled in the reads, so the map hands out values as they
 * are.
 */
#include "engine/prefs/PreferenceStore.h"

namespace engine {

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const PreferenceValue* value = Find(key);
    // get_if gives null for the other type, so a key holding "7" as text reads as the default, not
    // as 7.
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const PreferenceValue* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

const PreferenceValue* PreferenceValues::Find(std::string_view key) const {
    // The map's std::less<> lets a string_view be looked up without building a string.
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void PreferenceValues::Set(std::string_view key, PreferenceValue value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

void PreferenceValues::Erase(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end())
        values_.erase(it);
}

std::vector<std::string> PreferenceValues::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_)
        keys.push_back(entry.first);
    return keys;
}

}  // namespace engine
