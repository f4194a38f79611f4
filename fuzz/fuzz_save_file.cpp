// Bytes as the save file, opened through the real SQLite store in a folder of its own: a file that is
// not a good save is set aside and a fresh store starts, and whatever opens can be read and written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace {

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        char name[] = "/tmp/skyramp_fuzz_save_XXXXXX";
        if (::mkdtemp(name) == nullptr)
            std::abort();
        return std::filesystem::path(name);
    }();
    return folder;
}

void Clear(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path folder = Folder();
    Clear(folder);
    const std::filesystem::path file = folder / engine::PreferenceFileName;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        // The folder is the game's own and writable, so no content may keep the game from saving.
        engine::SqliteOpenResult opened = engine::SqlitePreferenceStore::Open(file);
        if (!opened.store)
            __builtin_trap();
        engine::SqlitePreferenceStore& store = *opened.store;
        for (const std::string& key : store.Keys()) {
            (void)store.GetInt(key);
            (void)store.GetString(key);
        }
        store.SetInt("GameEconomy", 415);
        if (!store.CommitFrame().Stored())
            __builtin_trap();
    }
    // The file must open cleanly once the store has had its say.
    engine::SqliteOpenResult again = engine::SqlitePreferenceStore::Open(file);
    if (!again.store || again.problem)
        __builtin_trap();
    return 0;
}
