#include "engine/prefs/DataDirectory.h"

#include <cstdlib>
#include <system_error>

#include "engine/prefs/SqlitePreferenceStore.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// "A sentence." -> "A sentence, so progress will not be saved this run."
std::string NothingSaved(std::string sentence) {
    if (!sentence.empty() && sentence.back() == '.')
        sentence.pop_back();
    return sentence + ", so progress will not be saved this run.";
}

OpenedPreferences InMemory(std::string problem) {
    return {std::make_unique<MemoryPreferenceStore>(), fs::path(), false, NothingSaved(std::move(problem))};
}

}  // namespace

DataDirectoryEnvironment DataDirectoryEnvironment::FromProcess() {
    return {Variable("SKYRAMP_DATA_DIR"), Variable("XDG_DATA_HOME"), Variable("HOME")};
}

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
    SqliteOpenResult opened = SqlitePreferenceStore::Open(file);
    if (!opened.store)
        return InMemory(opened.problem.value_or("The save file " + file.string() + " cannot be opened."));
    return {std::move(opened.store), file, true, std::move(opened.problem)};
}

}  // namespace engine
