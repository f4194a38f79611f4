#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class SqlitePreferenceStore;
class SqliteConnection;

struct [[nodiscard]] SqliteOpenResult {
    // Null only when the file cannot be used at all (the folder is not writable, say).
    std::unique_ptr<SqlitePreferenceStore> store;
    // One plain sentence for the error log when something was wrong, even if a fresh store was started.
    std::optional<std::string> problem;
};

struct [[nodiscard]] SqliteReadResult {
    // Every value that read cleanly.
    PreferenceValues values;
    // One plain sentence when the file could not be read, or not all of it.
    std::optional<std::string> problem;
};

// The store kept in one SQLite file. Every value is held in memory as well, so reads never touch the
// disk; writes wait in a pending list until CommitFrame writes them in one transaction.
class SqlitePreferenceStore final : public PreferenceStore {
  public:
    // A file that is not a database, is damaged or holds another program's tables is renamed aside
    // (with its -wal and -shm files, never overwriting anything) and a fresh store takes its place,
    // holding every value of the old file that still reads cleanly; the problem text says so. A file
    // that cannot be opened for another reason (no permission, say) is left where it is. Nothing is
    // ever deleted.
    static SqliteOpenResult Open(const std::filesystem::path& file);
    // Reads the values without writing anything beside the file: for a save in a read-only place.
    static SqliteReadResult ReadWithoutWriting(const std::filesystem::path& file);

    // Commits whatever is still pending, waiting a little longer for a held lock; what cannot be
    // stored is reported on the error log.
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // A failed commit keeps the writes pending, logs one line when the trouble starts (and one when it
    // is over), and waits a growing number of frames before the next try.
    CommitResult CommitFrame() override;
    CommitResult CommitNow() override;
    bool AllStored() const override { return pending_.empty() && !pendingDeleteAll_; }
    std::vector<std::string> Keys() const override { return values_.Keys(); }

    const std::filesystem::path& File() const { return file_; }

  protected:
    const PreferenceValue* Find(std::string_view key) const override { return values_.Find(key); }
    void Write(std::string_view key, PreferenceValue value) override;

  private:
    SqlitePreferenceStore(std::filesystem::path file, std::unique_ptr<SqliteConnection> connection,
                          PreferenceValues values);
    void ReportTrouble(const CommitResult& result);

    std::filesystem::path file_;
    std::unique_ptr<SqliteConnection> connection_;
    PreferenceValues values_;
    // Last change of each key since the last commit; nullopt is a deletion. Deleting everything first is
    // a flag, so a frame that clears the store and then writes commits both, in that order.
    std::map<std::string, std::optional<PreferenceValue>, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
    // After a failure: the outcome to give while waiting, the frames left to wait, the next wait.
    CommitResult lastFailure_;
    int framesToWait_ = 0;
    int nextWait_ = 1;
    std::optional<CommitResult::Status> reported_;
};

}  // namespace engine
