#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

inline constexpr std::string_view PreferenceFileName = "prefs.sqlite";

// The variables that place the data folder; an empty value counts as unset.
struct DataDirectoryEnvironment {
    std::string skyrampDataDir;  // SKYRAMP_DATA_DIR
    std::string xdgDataHome;     // XDG_DATA_HOME
    std::string home;            // HOME

    static DataDirectoryEnvironment FromProcess();
};

// The --data-dir flag, then SKYRAMP_DATA_DIR, then $XDG_DATA_HOME/skyramp, then ~/.local/share/skyramp.
// Empty when there is nothing to go by.
std::optional<std::filesystem::path> ChooseDataDirectory(std::string_view flag,
                                                         const DataDirectoryEnvironment& environment);

struct [[nodiscard]] DataDirectoryResult {
    std::filesystem::path path;
    // One plain sentence when no usable folder could be had; then `path` is not to be used.
    std::optional<std::string> problem;
};

// Chooses the folder from the flag (empty when not given) and the process environment, and creates it.
DataDirectoryResult ResolveDataDirectory(std::string_view flag);
DataDirectoryResult ResolveDataDirectory(std::string_view flag, const DataDirectoryEnvironment& environment);

// Held while a game uses its save, so that a second copy of the game cannot write over it.
class SaveLock {
  public:
    explicit SaveLock(int fd) : fd_(fd) {}
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

  private:
    int fd_;
};

struct [[nodiscard]] OpenedPreferences {
    // Released after the store is gone, so its last commit is still covered.
    std::unique_ptr<SaveLock> lock;
    // Never null: an UnsavedPreferenceStore when the save file cannot be used, so the game still starts
    // and no write is taken for stored. It holds the saved progress when the file could be read but not
    // written.
    std::unique_ptr<PreferenceStore> store;
    std::filesystem::path file;
    bool savedToDisk = false;
    // Another copy of the game is using this save: the caller should stop (exit status 2) rather than
    // run on a store that would not be saved.
    bool inUse = false;
    // One plain sentence for the error log: a damaged file set aside, or why nothing will be saved.
    std::optional<std::string> problem;
};

// How the game opens its store at start-up. A save folder or file that may be read but not written
// gives its progress in a memory store; one that may not be read is left alone and a memory store
// starts empty. The problem text says which.
OpenedPreferences OpenPreferenceStore(std::string_view dataDirectoryFlag);
OpenedPreferences OpenPreferenceStore(std::string_view dataDirectoryFlag,
                                      const DataDirectoryEnvironment& environment);

}  // namespace engine
