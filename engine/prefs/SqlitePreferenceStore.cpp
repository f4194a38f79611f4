#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>

#include "engine/log/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE preferences ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('int', 'string')), "
    "int_value INTEGER, "
    "text_value TEXT)";

// The columns of our table as pragma_table_info lists them: name, declared type, primary-key position.
constexpr std::string_view kShape = "key TEXT 1|type TEXT 0|int_value INTEGER 0|text_value TEXT 0|";

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Damaged files are set aside and replaced; anything else (no permission, disk full) is left alone,
// because a fresh file would fail the same way and the old one may be fine.
enum class Failure { Damaged, Unusable };

struct Problem {
    Failure kind;
    std::string detail;
};

Problem ProblemFrom(sqlite3* db, int code) {
    const int primary = code & 0xff;
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return {damaged ? Failure::Damaged : Failure::Unusable, sqlite3_errmsg(db)};
}

Problem Damaged(std::string detail) {
    return {Failure::Damaged, std::move(detail)};
}

std::optional<Problem> Prepare(sqlite3* db, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    if (code != SQLITE_OK)
        return ProblemFrom(db, code);
    return std::nullopt;
}

std::optional<Problem> Execute(sqlite3* db, const char* sql) {
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        return ProblemFrom(db, code);
    return std::nullopt;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, sqlite3_column_bytes(statement, column)) : std::string_view();
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    return fs::path(file.string() + std::string(suffix));
}

constexpr std::string_view kCompanions[] = {"-wal", "-shm"};

bool AnyCompanionExists(const fs::path& file) {
    std::error_code ignored;
    for (std::string_view suffix : kCompanions) {
        if (fs::exists(fs::symlink_status(WithSuffix(file, suffix), ignored)))
            return true;
    }
    return false;
}

// SQLite deletes a log file that lies beside a file shorter than one page, so such files, and files
// that plainly are not databases, are judged before SQLite touches anything.
std::optional<Problem> CheckBeforeOpening(const fs::path& file) {
    std::error_code error;
    const auto status = fs::status(file, error);
    if (!fs::exists(status) || (fs::is_regular_file(status) && fs::file_size(file, error) == 0)) {
        if (AnyCompanionExists(file))
            return Damaged("its log files were left without the database");
        return std::nullopt;
    }
    if (!fs::is_regular_file(status))
        return std::nullopt;  // SQLite says why it cannot open it
    unsigned char header[100] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (in.gcount() < static_cast<std::streamsize>(sizeof header) ||
        std::memcmp(header, "SQLite format 3", 16) != 0) {
        return Damaged("it is not a database");
    }
    const unsigned pageSize = header[16] == 0 && header[17] == 1 ? 65536u : (header[16] << 8 | header[17]);
    if (fs::file_size(file, error) < pageSize)
        return Damaged("it is cut short");
    return std::nullopt;
}

// Reading the whole file once is what tells a damaged file from a good one; opening alone reads nothing.
std::optional<Problem> CheckIntegrity(sqlite3* db) {
    Statement check;
    if (auto problem = Prepare(db, "PRAGMA quick_check", check))
        return problem;
    const int code = sqlite3_step(check.get());
    if (code != SQLITE_ROW)
        return ProblemFrom(db, code);
    const std::string_view verdict = ColumnText(check.get(), 0);
    if (verdict != "ok")
        return Damaged(std::string(verdict));
    return std::nullopt;
}

std::optional<Problem> CountSchemaObjects(sqlite3* db, int& count) {
    Statement statement;
    if (auto problem = Prepare(db, "SELECT count(*) FROM sqlite_master", statement))
        return problem;
    const int code = sqlite3_step(statement.get());
    if (code != SQLITE_ROW)
        return ProblemFrom(db, code);
    count = sqlite3_column_int(statement.get(), 0);
    return std::nullopt;
}

// A file with no tables at all is a new store; otherwise it must hold our table as we create it.
std::optional<Problem> CheckShape(sqlite3* db, bool& isEmpty) {
    Statement columns;
    const char* sql = "SELECT name, type, pk FROM pragma_table_info('preferences') ORDER BY cid";
    if (auto problem = Prepare(db, sql, columns))
        return problem;
    std::string shape;
    int code;
    while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
        shape += std::string(ColumnText(columns.get(), 0)) + " " + std::string(ColumnText(columns.get(), 1)) +
                 " " + std::to_string(sqlite3_column_int(columns.get(), 2)) + "|";
    }
    if (code != SQLITE_DONE)
        return ProblemFrom(db, code);
    if (!shape.empty()) {
        isEmpty = false;
        if (shape != kShape)
            return Damaged("its table has another shape");
        return std::nullopt;
    }
    int objects = 0;
    if (auto problem = CountSchemaObjects(db, objects))
        return problem;
    isEmpty = objects == 0;
    if (!isEmpty)
        return Damaged("it holds another program's tables");
    return std::nullopt;
}

// WAL with synchronous=NORMAL: a commit is complete once its frames are in the log file, which the
// kernel keeps even if the process is killed the next instant, so a crash of the game loses nothing
// committed. Only a power cut can lose the last few commits (never corrupt the file); FULL would
// guard against that too, but at the cost of an fsync every frame.
std::optional<Problem> Configure(sqlite3* db, bool isEmpty) {
    if (auto problem = Execute(db, "PRAGMA journal_mode=WAL"))
        return problem;
    if (auto problem = Execute(db, "PRAGMA synchronous=NORMAL"))
        return problem;
    if (isEmpty)
        return Execute(db, kSchema);
    return std::nullopt;
}

std::optional<Problem> ReadRow(sqlite3_stmt* row, PreferenceValues& values) {
    const std::string_view key = ColumnText(row, 0);
    const std::string_view type = ColumnText(row, 1);
    if (type == "int") {
        const sqlite3_int64 number = sqlite3_column_int64(row, 2);
        if (sqlite3_column_type(row, 2) != SQLITE_INTEGER || number < std::numeric_limits<int>::min() ||
            number > std::numeric_limits<int>::max()) {
            return Damaged("the number of \"" + std::string(key) + "\" is not a 32-bit integer");
        }
        values.Set(key, PreferenceValue(static_cast<int>(number)));
    } else {
        if (sqlite3_column_type(row, 3) != SQLITE_TEXT) {
            return Damaged("the text of \"" + std::string(key) + "\" is missing");
        }
        values.Set(key, PreferenceValue(std::string(ColumnText(row, 3))));
    }
    return std::nullopt;
}

std::optional<Problem> LoadRows(sqlite3* db, PreferenceValues& values) {
    Statement rows;
    if (auto problem = Prepare(db, "SELECT key, type, int_value, text_value FROM preferences", rows)) {
        return problem;
    }
    int code;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (auto problem = ReadRow(rows.get(), values))
            return problem;
    }
    if (code != SQLITE_DONE)
        return ProblemFrom(db, code);
    return std::nullopt;
}

std::optional<Problem> CheckAndLoad(sqlite3* db, PreferenceValues& values) {
    // Until the file is known to be ours, closing must leave its log alone: the checkpoint on close
    // would write into a damaged file and then delete the log.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another copy of the game, or a tool, may hold the write lock for a moment.
    sqlite3_busy_timeout(db, 2000);
    bool isEmpty = false;
    if (auto problem = CheckIntegrity(db))
        return problem;
    if (auto problem = CheckShape(db, isEmpty))
        return problem;
    if (!isEmpty) {
        if (auto problem = LoadRows(db, values))
            return problem;
    }
    if (auto problem = Configure(db, isEmpty))
        return problem;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return std::nullopt;
}

std::string TimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool AnyExists(const fs::path& base) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(base, ignored)) || AnyCompanionExists(base);
}

fs::path FreeAsideName(const fs::path& file, const std::string& stamp) {
    const std::string base = file.string() + ".damaged-" + stamp;
    for (int k = 0;; ++k) {
        fs::path candidate = k == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(k));
        if (!AnyExists(candidate))
            return candidate;
    }
}

// Fails with EEXIST rather than replacing `to`, even if another process creates it meanwhile.
bool MoveWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(to, ignored))) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Renames the file and its companions to a name that nothing uses yet. Empty with `error` set on failure.
std::optional<fs::path> SetAside(const fs::path& file, std::string& error) {
    const fs::path aside = FreeAsideName(file, TimeStamp());
    for (std::string_view suffix : {"", "-wal", "-shm"}) {
        std::error_code ignored;
        const fs::path from = WithSuffix(file, suffix);
        if (fs::exists(fs::symlink_status(from, ignored)) &&
            !MoveWithoutReplacing(from, WithSuffix(aside, suffix))) {
            error = std::strerror(errno);
            return std::nullopt;
        }
    }
    return aside;
}

}  // namespace

// One open database and the statements a commit reuses.
class SqliteConnection {
  public:
    struct Attempt {
        std::unique_ptr<SqliteConnection> connection;
        PreferenceValues values;
        std::optional<Problem> problem;
    };

    // Opens, checks and loads the file; a new file gets the table.
    static Attempt Open(const fs::path& file);

    // Writes one frame's changes in one transaction; on failure nothing of it is kept.
    bool Commit(bool deleteAll,
                const std::map<std::string, std::optional<PreferenceValue>, std::less<>>& pending);
    const std::string& LastError() const { return lastError_; }

  private:
    explicit SqliteConnection(DatabaseHandle db) : db_(std::move(db)) {}
    std::optional<Problem> PrepareStatements();
    bool Run(sqlite3_stmt* statement);
    bool Put(std::string_view key, const PreferenceValue& value);
    bool Erase(std::string_view key);

    // Declared first so that it is closed after the statements are finalized.
    DatabaseHandle db_;
    Statement begin_, commit_, rollback_, put_, erase_, eraseAll_;
    std::string lastError_;
};

SqliteConnection::Attempt SqliteConnection::Open(const fs::path& file) {
    Attempt attempt;
    attempt.problem = CheckBeforeOpening(file);
    if (attempt.problem)
        return attempt;
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DatabaseHandle db(raw);
    attempt.problem =
        code == SQLITE_OK ? CheckAndLoad(db.get(), attempt.values) : ProblemFrom(db.get(), code);
    if (attempt.problem)
        return attempt;
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection(std::move(db)));
    attempt.problem = connection->PrepareStatements();
    if (!attempt.problem)
        attempt.connection = std::move(connection);
    return attempt;
}

std::optional<Problem> SqliteConnection::PrepareStatements() {
    struct Entry {
        Statement& statement;
        const char* sql;
    };
    const Entry entries[] = {
        {begin_, "BEGIN IMMEDIATE"},
        {commit_, "COMMIT"},
        {rollback_, "ROLLBACK"},
        {put_,
         "INSERT INTO preferences (key, type, int_value, text_value) VALUES (?1, ?2, ?3, ?4) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, int_value = excluded.int_value, "
         "text_value = excluded.text_value"},
        {erase_, "DELETE FROM preferences WHERE key = ?1"},
        {eraseAll_, "DELETE FROM preferences"},
    };
    for (const Entry& entry : entries) {
        if (auto problem = Prepare(db_.get(), entry.sql, entry.statement))
            return problem;
    }
    return std::nullopt;
}

// Leaves the statement ready for its next use.
bool SqliteConnection::Run(sqlite3_stmt* statement) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done)
        lastError_ = sqlite3_errmsg(db_.get());
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

bool SqliteConnection::Put(std::string_view key, const PreferenceValue& value) {
    sqlite3_stmt* statement = put_.get();
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_text(statement, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(statement, 3, *number);
        sqlite3_bind_null(statement, 4);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(statement, 2, "string", -1, SQLITE_STATIC);
        sqlite3_bind_null(statement, 3);
        sqlite3_bind_text(statement, 4, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return Run(statement);
}

bool SqliteConnection::Erase(std::string_view key) {
    sqlite3_bind_text(erase_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Run(erase_.get());
}

bool SqliteConnection::Commit(
    bool deleteAll, const std::map<std::string, std::optional<PreferenceValue>, std::less<>>& pending) {
    bool ok = Run(begin_.get()) && (!deleteAll || Run(eraseAll_.get()));
    for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
        ok = it->second ? Put(it->first, *it->second) : Erase(it->first);
    }
    if (ok && Run(commit_.get()))
        return true;
    if (!sqlite3_get_autocommit(db_.get()))
        Run(rollback_.get());
    return false;
}

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file, std::unique_ptr<SqliteConnection> connection,
                                             PreferenceValues values)
    : file_(std::move(file)), connection_(std::move(connection)), values_(std::move(values)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    CommitFrame();
}

SqliteOpenResult SqlitePreferenceStore::Open(const fs::path& file) {
    auto make = [&file](SqliteConnection::Attempt& attempt) {
        return std::unique_ptr<SqlitePreferenceStore>(
            new SqlitePreferenceStore(file, std::move(attempt.connection), std::move(attempt.values)));
    };
    SqliteConnection::Attempt first = SqliteConnection::Open(file);
    if (first.connection)
        return {make(first), std::nullopt};
    const std::string name = file.string();
    if (first.problem->kind == Failure::Unusable) {
        return {nullptr, "The save file " + name + " cannot be opened (" + first.problem->detail + ")."};
    }
    std::string moveError;
    const std::optional<fs::path> aside = SetAside(file, moveError);
    if (!aside) {
        return {nullptr, "The save file " + name + " is damaged (" + first.problem->detail +
                             ") and cannot be moved aside (" + moveError + ")."};
    }
    const std::string kept = "The save file " + name + " could not be read (" + first.problem->detail +
                             "), so it was kept as " + aside->string();
    SqliteConnection::Attempt fresh = SqliteConnection::Open(file);
    if (!fresh.connection) {
        return {nullptr, kept + ", but a fresh one cannot be started (" + fresh.problem->detail + ")."};
    }
    return {make(fresh), kept + " and a fresh one was started."};
}

void SqlitePreferenceStore::Write(std::string_view key, PreferenceValue value) {
    values_.Set(key, value);
    auto it = pending_.find(key);
    if (it == pending_.end()) {
        pending_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    values_.Erase(key);
    auto it = pending_.find(key);
    if (it == pending_.end()) {
        pending_.emplace(std::string(key), std::nullopt);
    } else {
        it->second.reset();
    }
}

void SqlitePreferenceStore::DeleteAll() {
    values_.Clear();
    pending_.clear();
    pendingDeleteAll_ = true;
}

void SqlitePreferenceStore::CommitFrame() {
    if (pending_.empty() && !pendingDeleteAll_)
        return;
    if (connection_->Commit(pendingDeleteAll_, pending_)) {
        pending_.clear();
        pendingDeleteAll_ = false;
        commitFailureLogged_ = false;
        return;
    }
    if (!commitFailureLogged_) {
        Log::Error("The save file " + file_.string() + " cannot be written (" + connection_->LastError() +
                   "); the changes are kept and retried.");
        commitFailureLogged_ = true;
    }
}

}  // namespace engine
