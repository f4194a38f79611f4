// Cost of one frame's save, 20 writes and the end-of-frame commit on a real file, against raw SQLite doing
// the very same writes (one transaction of the same 20 upserts, same table, same journal settings).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "TempFolder.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace {

// Both benchmarks loop over these two counts, 15 + 5 = 20 writes a frame, so changing one changes
// both sides alike.
constexpr int kIntWrites = 15;
constexpr int kStringWrites = 5;

// The key depends on i alone, so the first frame inserts the rows and later frames overwrite them.
// The string keys start differently, which keeps the twenty keys distinct.
std::string IntKey(int i) {
    return "RampNumber_" + std::to_string(i);
}
std::string StringKey(int i) {
    return "name " + std::to_string(i);
}
// The text changes with the frame, as the integers do: key 3 gets 4 in frame 1 and 5 in frame 2,
// so no write repeats the value already stored.
std::string StringValue(int frame) {
    return "player " + std::to_string(frame);
}

void BM_StoreFrameOfTwentyWrites(benchmark::State& state) {
    TempFolder folder;
    if (folder.path().empty()) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    // Declared after the folder, so the store is destroyed before it.
    auto opened = engine::SqlitePreferenceStore::Open(folder.path() / "prefs.sqlite");
    if (!opened.store) {
        state.SkipWithError(opened.problem.value_or("cannot open the store").c_str());
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kIntWrites; ++i)
            opened.store->SetInt(IntKey(i), frame + i);
        for (int i = 0; i < kStringWrites; ++i)
            opened.store->SetString(StringKey(i), StringValue(frame));
        // The commit sits inside the timed loop, so its cost counts along with the writes.
        if (!opened.store->CommitFrame().Stored()) {
            state.SkipWithError("a commit failed");
            return;
        }
    }
}

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// Raw SQLite set up as the store sets up its file, with every statement prepared once.
class RawDatabase {
  public:
    // The steps are chained with &&, so the first failure stops the rest and error() can tell what
    // went wrong. The table has to exist before the upsert is prepared, because SQLite resolves
    // table and column names at that point. CREATE TABLE fails if the table is already there, so
    // the file must be new.
    explicit RawDatabase(const std::string& file) {
        sqlite3* db = nullptr;
        const bool opened = sqlite3_open(file.c_str(), &db) == SQLITE_OK;
        // SQLite usually hands back a handle even when opening fails; owning it before the result
        // is looked at gets it closed and keeps its message readable.
        db_.reset(db);
        ok_ = opened && Execute("PRAGMA journal_mode=WAL") && Execute("PRAGMA synchronous=NORMAL") &&
              Execute(
                  "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type "
                  "IN ('int', 'string')), int_value INTEGER, text_value TEXT)") &&
              Prepare("BEGIN IMMEDIATE", begin_) && Prepare("COMMIT", commit_) &&
              Prepare(
                  "INSERT INTO preferences (key, type, int_value, text_value) VALUES (?1, ?2, ?3, ?4) "
                  "ON CONFLICT (key) DO UPDATE SET type = excluded.type, int_value = excluded.int_value, "
                  "text_value = excluded.text_value",
                  put_);
    }

    bool ok() const { return ok_; }
    const char* error() const { return sqlite3_errmsg(db_.get()); }

    bool Begin() { return Run(begin_.get()); }
    bool Commit() { return Run(commit_.get()); }
    bool PutInt(const std::string& key, int value) {
        Bind(key, "int");
        sqlite3_bind_int(put_.get(), 3, value);
        sqlite3_bind_null(put_.get(), 4);
        return Run(put_.get());
    }
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so key and value must outlive
    // the Run call. Temporaries passed by the caller do, as they last until the full expression
    // ends.
    bool PutString(const std::string& key, const std::string& value) {
        Bind(key, "string");
        sqlite3_bind_null(put_.get(), 3);
        sqlite3_bind_text(put_.get(), 4, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        return Run(put_.get());
    }

  private:
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    bool Execute(const char* sql) {
        return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    bool Prepare(const char* sql, Statement& statement) {
        sqlite3_stmt* raw = nullptr;
        const bool ok =
            sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) == SQLITE_OK;
        statement.reset(raw);
        return ok;
    }
    void Bind(const std::string& key, const char* type) {
        sqlite3_bind_text(put_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(put_.get(), 2, type, -1, SQLITE_STATIC);
    }
    // A statement that returns no rows ends in SQLITE_DONE. The reset lets it be run and bound
    // again, and clearing the bindings drops pointers to strings that are about to go away.
    static bool Run(sqlite3_stmt* statement) {
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return done;
    }

    // Members are destroyed in reverse order, so the statements are finalized before the
    // connection closes; sqlite3_close refuses while any remain. Keep db_ first.
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    Statement begin_, commit_, put_;
    bool ok_ = false;
};

void BM_RawSqliteFrameOfTwentyWrites(benchmark::State& state) {
    TempFolder folder;
    if (folder.path().empty()) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    RawDatabase db((folder.path() / "raw.sqlite").string());
    if (!db.ok()) {
        state.SkipWithError(db.error());
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Once a step fails, ok skips the remaining writes and the commit, and closing the
        // connection rolls the open transaction back.
        bool ok = db.Begin();
        for (int i = 0; ok && i < kIntWrites; ++i)
            ok = db.PutInt(IntKey(i), frame + i);
        for (int i = 0; ok && i < kStringWrites; ++i)
            ok = db.PutString(StringKey(i), StringValue(frame));
        if (!(ok && db.Commit())) {
            state.SkipWithError(db.error());
            return;
        }
    }
}

BENCHMARK(BM_StoreFrameOfTwentyWrites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSqliteFrameOfTwentyWrites)->Unit(benchmark::kMicrosecond);

}  // namespace

// The names must match the registered functions exactly; neither takes an argument, so no suffix
// follows.
SKYRAMP_BENCHMARK_MAIN_WITH_RATIOS({"BM_StoreFrameOfTwentyWrites", "BM_RawSqliteFrameOfTwentyWrites"})
