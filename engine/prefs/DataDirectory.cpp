/*
 * Picks the save folder and opens the preference store in it, or falls back to a store in memory
 * with a sentence that says why. OpenPreferenceStore leads: it resolves the folder, checks access
 * rights, takes a lock beside the save file and then opens the database, and a failure on the way
 * can end the sequence early. The lock travels with the store in the result, so another process
 * that asks for it is refused while it is held.
 */
#include "engine/prefs/DataDirectory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/prefs/SqlitePreferenceStore.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one both come back as "", so ChooseDataDirectory passes over
// either.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// "A sentence." -> "a sentence", to stand inside another.
std::string Clause(std::string sentence) {
    if (!sentence.empty() && sentence.back() == '.')
        sentence.pop_back();
    if (!sentence.empty())
        sentence.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(sentence.front())));
    return sentence;
}

// "A sentence." -> "A sentence, so progress will not be saved this run."
std::string NothingSaved(std::string sentence) {
    if (!sentence.empty() && sentence.back() == '.')
        sentence.pop_back();
    return sentence + ", so progress will not be saved this run.";
}

// The text serves twice: "The disk is full." becomes "the disk is full" for the store and "The
// disk is full, so progress will not be saved this run." for the caller. Clause takes its copy
// before the move.
OpenedPreferences InMemory(std::string problem, PreferenceValues values = {}) {
    OpenedPreferences opened;
    opened.store = std::make_unique<UnsavedPreferenceStore>(std::move(values), Clause(problem));
    opened.problem = NothingSaved(std::move(problem));
    return opened;
}

// Empty when this process may use the path so (or it does not exist); else the reason.
std::optional<std::string> WhyNot(const fs::path& path, int mode) {
    if (faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0 || errno == ENOENT)
        return std::nullopt;
    return std::strerror(errno);
}

std::optional<std::string> WhyNotWritable(const fs::path& path) {
    return WhyNot(path, W_OK);
}

// A save that may not be read is no sign of damage: it stays where it is, untouched. One that can be
// read but not written still shows the player's progress.
std::optional<OpenedPreferences> OpenWithoutWriting(const fs::path& file) {
    if (std::optional<std::string> reason = WhyNot(file, R_OK))
        return InMemory("The save file " + file.string() + " cannot be read (" + *reason +
                        "); it was left as it is");
    // The folder is checked before the file: SQLite makes its journal beside the database, so a
    // writable file in a read-only folder is still no use for saving.
    std::optional<std::string> reason = WhyNotWritable(file.parent_path());
    std::string place = "save folder " + file.parent_path().string();
    if (!reason) {
        reason = WhyNotWritable(file);
        place = "save file " + file.string();
    }
    if (!reason)
        return std::nullopt;
    std::error_code error;
    if (!fs::exists(file, error))
        return InMemory("The " + place + " cannot be written (" + *reason + ")");
    SqliteReadResult read = SqlitePreferenceStore::ReadWithoutWriting(file);
    std::string problem = "The " + place + " cannot be written (" + *reason + "); " +
                          std::to_string(read.values.Size()) + " saved values were read";
    // Drops the last character, the sentence's full stop, as the text goes inside brackets.
    if (read.problem)
        problem += " (" + read.problem->substr(0, read.problem->size() - 1) + ")";
    return InMemory(std::move(problem), std::move(read.values));
}

// Null with `inUse` set when another process holds the lock; null alone when no lock file can be had
// (the game then runs unguarded rather than not at all).
std::unique_ptr<SaveLock> LockSave(const fs::path& file, bool& inUse) {
    const fs::path lockFile = file.string() + ".lock";
    // O_NOFOLLOW makes a symbolic link at this path fail, which counts as having no lock.
    // O_CLOEXEC keeps programs started by the game from holding the lock after it ends.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return nullptr;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may change errno. A failure of another kind leaves inUse false.
        inUse = errno == EWOULDBLOCK;
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<SaveLock>(fd);
}

}  // namespace

DataDirectoryEnvironment DataDirectoryEnvironment::FromProcess() {
    return {Variable("SKYRAMP_DATA_DIR"), Variable("XDG_DATA_HOME"), Variable("HOME")};
}

// The first non-empty choice wins. The flag and SKYRAMP_DATA_DIR are taken as given, while the
// others get a subfolder: XDG_DATA_HOME of "/data" gives "/data/skyramp".
std::optional<fs::path> ChooseDataDirectory(std::string_view flag,
                                            const DataDirectoryEnvironment& environment) {
    if (!flag.empty())
        return fs::path(flag);
    if (!environment.skyrampDataDir.empty())
        return fs::path(environment.skyrampDataDir);
    if (!environment.xdgDataHome.empty())
        return fs::path(environment.xdgDataHome) / "skyramp";
    if (!environment.home.empty())
        return fs::path(environment.home) / ".local" / "share" / "skyramp";
    return std::nullopt;
}

DataDirectoryResult ResolveDataDirectory(std::string_view flag) {
    return ResolveDataDirectory(flag, DataDirectoryEnvironment::FromProcess());
}

DataDirectoryResult ResolveDataDirectory(std::string_view flag, const DataDirectoryEnvironment& environment) {
    std::optional<fs::path> chosen = ChooseDataDirectory(flag, environment);
    if (!chosen)
        return {fs::path(), "No save folder is known: neither --data-dir, SKYRAMP_DATA_DIR nor HOME is set."};
    std::error_code error;
    fs::create_directories(*chosen, error);
    if (error || !fs::is_directory(*chosen)) {
        const std::string reason = error ? error.message() : "it is not a folder";
        return {*chosen, "The save folder " + chosen->string() + " cannot be created (" + reason + ")."};
    }
    return {*chosen, std::nullopt};
}

OpenedPreferences OpenPreferenceStore(std::string_view dataDirectoryFlag) {
    return OpenPreferenceStore(dataDirectoryFlag, DataDirectoryEnvironment::FromProcess());
}

OpenedPreferences OpenPreferenceStore(std::string_view dataDirectoryFlag,
                                      const DataDirectoryEnvironment& environment) {
    DataDirectoryResult folder = ResolveDataDirectory(dataDirectoryFlag, environment);
    if (folder.problem)
        return InMemory(*folder.problem);
    const fs::path file = folder.path / PreferenceFileName;
    // Comes before the lock, since taking that creates a file in the same folder, which a
    // read-only one would refuse.
    if (std::optional<OpenedPreferences> readOnly = OpenWithoutWriting(file))
        return std::move(*readOnly);
    bool inUse = false;
    std::unique_ptr<SaveLock> lock = LockSave(file, inUse);
    // A null lock alone does not stop the game; inUse does, and the save file is then left
    // unopened.
    if (inUse) {
        OpenedPreferences refused;
        refused.store = std::make_unique<MemoryPreferenceStore>();
        refused.inUse = true;
        refused.problem = "The save file " + file.string() +
                          " is in use by another copy of the game; close that one first.";
        return refused;
    }
    SqliteOpenResult opened = SqlitePreferenceStore::Open(file);
    if (!opened.store)
        return InMemory(opened.problem.value_or("The save file " + file.string() + " cannot be opened."));
    OpenedPreferences result;
    // From here the caller owns the lock; on the failed open above it is released with the local
    // pointer.
    result.lock = std::move(lock);
    result.store = std::move(opened.store);
    result.file = file;
    result.savedToDisk = true;
    result.problem = std::move(opened.problem);
    return result;
}

// Closing the descriptor ends the flock. The lock file stays on disk, so its presence alone does
// not mean that the save is in use.
SaveLock::~SaveLock() {
    ::close(fd_);
}

}  // namespace engine
