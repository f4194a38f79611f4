/*
 * Typed reads go through the virtual Find, so each store supplies only the lookup and inherits the
 * type check and the fallback to the default. Beneath the stores lies a shared map of values. The
 * store that cannot save applies changes to that map and also records which keys were touched;
 * that record decides what its commits answer and what its destructor logs.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/log/Log.h"

namespace engine {

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const PreferenceValue* value = Find(key);
    // A type mismatch gives null here, so a key holding the text "7" reads as the default, not as
    // 7.
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const PreferenceValue* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

const PreferenceValue* PreferenceValues::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void PreferenceValues::Set(std::string_view key, PreferenceValue value) {
    // Looking up first means a key string is built only for a new entry; overwriting reuses the
    // stored one.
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

namespace {

// Enough keys to see what was lost without flooding the log.
constexpr size_t kKeysNamedAtExit = 8;

}  // namespace

UnsavedPreferenceStore::~UnsavedPreferenceStore() {
    if (AllStored())
        return;
    std::string keys;
    size_t named = 0;
    for (const std::string& key : changed_) {
        // With 10 changed keys, the ninth pass stops the loop, and the text ends in "and 2 more".
        if (named++ == kKeysNamedAtExit)
            break;
        keys += (keys.empty() ? "" : ", ") + key;
    }
    if (changed_.size() > kKeysNamedAtExit)
        keys += " and " + std::to_string(changed_.size() - kKeysNamedAtExit) + " more";
    std::string lost;
    if (!changed_.empty())
        lost = std::to_string(changed_.size()) + " changed keys are lost (" + keys + ")";
    // The early return guarantees a changed key or a clear, so the message always has something to
    // name.
    if (clearedAll_)
        lost = lost.empty() ? "clearing the save is lost" : "clearing the save and " + lost;
    Log::Error("This run's progress could not be stored (" + reason_ + "): " + lost + ".");
}

void UnsavedPreferenceStore::DeleteKey(std::string_view key) {
    values_.Erase(key);
    // Recorded even when the key was absent, so such a delete also makes later commits fail.
    changed_.emplace(key);
}

void UnsavedPreferenceStore::DeleteAll() {
    values_.Clear();
    // Keys changed earlier stay in changed_ and are still counted at exit.
    clearedAll_ = true;
}

void UnsavedPreferenceStore::Write(std::string_view key, PreferenceValue value) {
    values_.Set(key, std::move(value));
    changed_.emplace(key);
}

CommitResult UnsavedPreferenceStore::Outcome() const {
    // Commits succeed until the first change; nothing resets the record, so after that they fail
    // for the rest of the run.
    if (AllStored())
        return {};
    return {CommitResult::Status::Failed, reason_ + "; nothing is saved this run"};
}

}  // namespace engine
