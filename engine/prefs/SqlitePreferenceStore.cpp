#include "engine/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

#include "engine/files/MoveWithoutReplacing.h"
#include "engine/files/SaveWritten.h"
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
    // False when the file is not one SQLite can read at all, so no value can be saved from it.
    bool hasRows = true;
};

// While the game is running a held lock is waited for only this long, so a frame never stalls on it;
// at start and at exit a longer wait is fine.
constexpr int kFrameBusyMilliseconds = 5;
constexpr int kOpenAndExitBusyMilliseconds = 2000;
// Frames to wait between tries after a failed commit grow up to this (about a second at 60 frames).
constexpr int kLongestWaitFrames = 64;

// Our messages are one line each: SQLite's check reports span lines, and a file may give any text.
std::string OneLine(std::string_view text) {
    constexpr size_t kLongest = 200;
    std::string line;
    for (char c : text.substr(0, kLongest)) {
        if (c == '\n')
            line += "; ";
        else if (static_cast<unsigned char>(c) < ' ')
            line += ' ';
        else
            line += c;
    }
    if (text.size() > kLongest)
        line += "...";
    return line;
}

// SQLite's text for a file it cannot open does not say why; the system's error does.
std::string ErrorText(sqlite3* db, int code) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    const int systemError = db ? sqlite3_system_errno(db) : 0;
    if (systemError != 0 && (code & 0xff) != SQLITE_BUSY)
        text += ": " + std::string(std::strerror(systemError));
    return OneLine(text);
}

// Only these say something about the system rather than the file. Every other failure while our own
// statements read the file comes from what is in it: besides "malformed" and "not a database", SQLite
// answers a plain error ("unsupported file format") for a header or schema it does not understand.
bool IsOutsideTheFile(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_INTERRUPT:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PROTOCOL:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_NOLFS:
            return true;
        default:
            return false;
    }
}

Problem ProblemFrom(sqlite3* db, int code) {
    return {IsOutsideTheFile(code) ? Failure::Unusable : Failure::Damaged, ErrorText(db, code)};
}

Problem Damaged(std::string_view detail) {
    return {Failure::Damaged, OneLine(detail)};
}

Problem NotADatabase(std::string_view detail) {
    return {Failure::Damaged, std::string(detail), false};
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
    if (!fs::exists(status)) {
        if (AnyCompanionExists(file))
            return NotADatabase("its log files were left without the database");
        return std::nullopt;
    }
    if (!fs::is_regular_file(status))
        return std::nullopt;  // SQLite says why it cannot open it
    // A file we may not read says nothing about its content: it is not damaged, only out of reach.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return Problem{Failure::Unusable, std::strerror(errno)};
    unsigned char header[100] = {};
    const ssize_t count = ::read(fd, header, sizeof header);
    const int readError = errno;
    ::close(fd);
    if (count < 0)
        return Problem{Failure::Unusable, std::strerror(readError)};
    if (count == 0)
        return NotADatabase("it is empty");
    if (count < static_cast<ssize_t>(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0)
        return NotADatabase("it is not a database");
    const unsigned pageSize = header[16] == 0 && header[17] == 1 ? 65536u : (header[16] << 8 | header[17]);
    if (fs::file_size(file, error) < pageSize)
        return Damaged("it is cut short");
    // The version that may write the file: SQLite opens one above 2 (WAL) read-only, so nothing would
    // ever be saved in it again.
    if (header[18] > 2)
        return Damaged("it is marked for a newer SQLite");
    return std::nullopt;
}

// Reading the whole file once is what tells a damaged file from a good one; opening alone reads nothing.
// The full check, not the quick one: an index out of step with its table passes the quick check, opens,
// and then refuses every write, so nothing would ever be saved.
std::optional<Problem> CheckIntegrity(sqlite3* db) {
    Statement check;
    if (auto problem = Prepare(db, "PRAGMA integrity_check", check))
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

// Our columns alone are not enough to write to: another rule on them or a trigger beside the table
// could refuse every commit, so a file we keep writing must hold exactly what kSchema creates.
std::optional<Problem> CheckSchemaIsOurs(sqlite3* db) {
    Statement objects;
    if (auto problem = Prepare(db, "SELECT sql FROM sqlite_master WHERE sql IS NOT NULL", objects))
        return problem;
    int ours = 0;
    int others = 0;
    int code;
    while ((code = sqlite3_step(objects.get())) == SQLITE_ROW)
        ++(ColumnText(objects.get(), 0) == kSchema ? ours : others);
    if (code != SQLITE_DONE)
        return ProblemFrom(db, code);
    if (ours != 1 || others != 0)
        return Damaged("its table has other rules or other objects beside it");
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

// The rows of a file: those that read cleanly, and a count of those that did not.
struct LoadedRows {
    PreferenceValues values;
    int dropped = 0;
    std::string firstDropped;
    // Set when reading stopped before the end of the table; how many rows were left is not known.
    std::optional<Problem> stoppedBy;

    bool Clean() const { return dropped == 0 && !stoppedBy; }
    // "3 values could not be read" or the like; empty when clean.
    std::string Damage() const {
        std::string text;
        if (dropped > 0)
            text = std::to_string(dropped) + (dropped == 1 ? " value" : " values") + " could not be read, " +
                   firstDropped;
        if (stoppedBy)
            text += (text.empty() ? "" : ", and ") + std::string("reading stopped at ") + stoppedBy->detail;
        return text;
    }
};

// The value of one row, or why it is not one.
std::variant<PreferenceValue, std::string> ReadRow(sqlite3_stmt* row) {
    const std::string quotedKey = "\"" + std::string(ColumnText(row, 0)) + "\"";
    const std::string_view type = ColumnText(row, 1);
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT)
        return std::string("a key is not text");
    if (type == "int") {
        const sqlite3_int64 number = sqlite3_column_int64(row, 2);
        if (sqlite3_column_type(row, 2) != SQLITE_INTEGER || number < std::numeric_limits<int>::min() ||
            number > std::numeric_limits<int>::max()) {
            return "the number of " + quotedKey + " is not a 32-bit integer";
        }
        return PreferenceValue(static_cast<int>(number));
    }
    if (type != "string" || sqlite3_column_type(row, 3) != SQLITE_TEXT)
        return "the text of " + quotedKey + " is missing";
    return PreferenceValue(std::string(ColumnText(row, 3)));
}

LoadedRows LoadRows(sqlite3* db) {
    LoadedRows loaded;
    Statement rows;
    loaded.stoppedBy = Prepare(db, "SELECT key, type, int_value, text_value FROM preferences", rows);
    if (loaded.stoppedBy)
        return loaded;
    int code;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        auto value = ReadRow(rows.get());
        if (auto* good = std::get_if<PreferenceValue>(&value)) {
            loaded.values.Set(ColumnText(rows.get(), 0), std::move(*good));
        } else if (loaded.dropped++ == 0) {
            loaded.firstDropped = std::get<std::string>(value);
        }
    }
    if (code != SQLITE_DONE)
        loaded.stoppedBy = ProblemFrom(db, code);
    return loaded;
}

std::optional<Problem> CheckAndLoad(sqlite3* db, PreferenceValues& values) {
    // Until the file is known to be ours, closing must leave its log alone: the checkpoint on close
    // would write into a damaged file and then delete the log.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another copy of the game, or a tool, may hold the write lock for a moment.
    sqlite3_busy_timeout(db, kOpenAndExitBusyMilliseconds);
    bool isEmpty = false;
    if (auto problem = CheckIntegrity(db))
        return problem;
    // SQLite falls back to reading only when it may not write; a store that saves nothing must say so.
    if (sqlite3_db_readonly(db, "main") == 1)
        return Problem{Failure::Unusable, "it may only be read"};
    if (auto problem = CheckShape(db, isEmpty))
        return problem;
    if (!isEmpty) {
        if (auto problem = CheckSchemaIsOurs(db))
            return problem;
        LoadedRows loaded = LoadRows(db);
        if (!loaded.Clean())
            return Damaged(loaded.Damage());
        values = std::move(loaded.values);
    }
    if (auto problem = Configure(db, isEmpty))
        return problem;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db, kFrameBusyMilliseconds);
    return std::nullopt;
}

// "file:" names pass '?' and '#' on as options; the path itself must not.
std::string ImmutableUri(const fs::path& file) {
    std::string uri = "file:";
    for (char c : fs::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

DatabaseHandle OpenReadOnly(const std::string& name, int extraFlags) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | extraFlags, nullptr);
    DatabaseHandle db(raw);
    if (db)
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return db;
}

// Reads every clean row of our table. A plain read-only opening takes in the log file too; where its
// shared-memory file cannot be made (a read-only folder), the file alone is read.
LoadedRows ReadRowsWithoutWriting(const fs::path& file) {
    LoadedRows loaded;
    for (const bool immutable : {false, true}) {
        DatabaseHandle db =
            immutable ? OpenReadOnly(ImmutableUri(file), SQLITE_OPEN_URI) : OpenReadOnly(file.string(), 0);
        if (!db)
            continue;
        bool isEmpty = false;
        loaded = LoadedRows{};
        loaded.stoppedBy = CheckShape(db.get(), isEmpty);
        if (!loaded.stoppedBy && !isEmpty)
            loaded = LoadRows(db.get());
        const bool cannotOpen = loaded.stoppedBy && loaded.stoppedBy->kind == Failure::Unusable;
        if (!cannotOpen)
            break;
    }
    return loaded;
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

    // Writes the changes in one transaction; on failure nothing of it is kept.
    CommitResult Commit(bool deleteAll,
                        const std::map<std::string, std::optional<PreferenceValue>, std::less<>>& pending);
    void WaitForLock(int milliseconds) { sqlite3_busy_timeout(db_.get(), milliseconds); }

  private:
    explicit SqliteConnection(DatabaseHandle db) : db_(std::move(db)) {}
    std::optional<Problem> PrepareStatements();
    bool Run(sqlite3_stmt* statement);
    bool Put(std::string_view key, const PreferenceValue& value);
    bool Erase(std::string_view key);

    // Declared first so that it is closed after the statements are finalized.
    DatabaseHandle db_;
    Statement begin_, commit_, rollback_, put_, erase_, eraseAll_;
    CommitResult lastFailure_;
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
    const int code = sqlite3_step(statement);
    const bool done = code == SQLITE_DONE;
    if (!done) {
        const int primary = code & 0xff;
        const bool locked = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
        lastFailure_ = {locked ? CommitResult::Status::Delayed : CommitResult::Status::Failed,
                        ErrorText(db_.get(), code)};
    }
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

CommitResult SqliteConnection::Commit(
    bool deleteAll, const std::map<std::string, std::optional<PreferenceValue>, std::less<>>& pending) {
    bool ok = Run(begin_.get()) && (!deleteAll || Run(eraseAll_.get()));
    for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
        ok = it->second ? Put(it->first, *it->second) : Erase(it->first);
    }
    if (ok && Run(commit_.get()))
        return {};
    const CommitResult failure = lastFailure_;
    if (!sqlite3_get_autocommit(db_.get()))
        Run(rollback_.get());
    return failure;
}

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file, std::unique_ptr<SqliteConnection> connection,
                                             PreferenceValues values)
    : file_(std::move(file)), connection_(std::move(connection)), values_(std::move(values)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (AllStored())
        return;
    connection_->WaitForLock(kOpenAndExitBusyMilliseconds);
    const size_t unsaved = pending_.size() + (pendingDeleteAll_ ? 1 : 0);
    const CommitResult last = CommitNow();
    if (!last.Stored()) {
        Log::Error("The save file " + file_.string() + " could not be written at exit (" + last.reason +
                   "): " + std::to_string(unsaved) + " unsaved changes of this run are lost.");
    }
}

SqliteReadResult SqlitePreferenceStore::ReadWithoutWriting(const fs::path& file) {
    LoadedRows loaded = ReadRowsWithoutWriting(file);
    SqliteReadResult result{std::move(loaded.values), std::nullopt};
    if (!loaded.Clean())
        result.problem =
            "Not all of the save file " + file.string() + " could be read (" + loaded.Damage() + ").";
    return result;
}

namespace {

// "kept 12 values, dropped 1" for the message about a file set aside.
std::string SalvageCounts(const LoadedRows& salvaged) {
    const size_t kept = salvaged.values.Size();
    std::string text = std::to_string(kept) + (kept == 1 ? " value" : " values") + " kept";
    text += ", " + std::to_string(salvaged.dropped) + " dropped";
    if (salvaged.stoppedBy && kept + salvaged.dropped > 0)
        text += " before the rest became unreadable";
    return text;
}

}  // namespace

SqliteOpenResult SqlitePreferenceStore::Open(const fs::path& file) {
    auto make = [&file](SqliteConnection::Attempt& attempt, PreferenceValues values) {
        return std::unique_ptr<SqlitePreferenceStore>(
            new SqlitePreferenceStore(file, std::move(attempt.connection), std::move(values)));
    };
    SqliteConnection::Attempt first = SqliteConnection::Open(file);
    if (first.connection)
        return {make(first, std::move(first.values)), std::nullopt};
    const std::string name = file.string();
    if (first.problem->kind == Failure::Unusable) {
        return {nullptr, "The save file " + name + " cannot be opened (" + first.problem->detail +
                             "); it was left as it is."};
    }
    std::string moveError;
    const std::optional<fs::path> aside = SetAside(file, moveError);
    if (!aside) {
        return {nullptr, "The save file " + name + " is damaged (" + first.problem->detail +
                             ") and cannot be moved aside (" + moveError + ")."};
    }
    // SQLite is not let near a file it cannot read: it would take the log files beside it for its own.
    LoadedRows salvaged = first.problem->hasRows ? ReadRowsWithoutWriting(*aside) : LoadedRows{};
    const std::string kept = "The save file " + name + " could not be read (" + first.problem->detail +
                             "), so it was kept as " + aside->string();
    SqliteConnection::Attempt fresh = SqliteConnection::Open(file);
    if (!fresh.connection) {
        return {nullptr, kept + ", but a fresh one cannot be started (" + fresh.problem->detail + ")."};
    }
    auto store = make(fresh, PreferenceValues{});
    for (const std::string& key : salvaged.values.Keys())
        store->Write(key, *salvaged.values.Find(key));
    // Should this fail, the values stay pending like any other write and the commit reports it.
    static_cast<void>(store->CommitNow());
    return {std::move(store), kept + " and a fresh one was started (" + SalvageCounts(salvaged) + ")."};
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

CommitResult SqlitePreferenceStore::CommitFrame() {
    if (AllStored())
        return {};
    if (framesToWait_ > 0) {
        --framesToWait_;
        return lastFailure_;
    }
    return CommitNow();
}

CommitResult SqlitePreferenceStore::CommitNow() {
    if (AllStored())
        return {};
    CommitResult result = connection_->Commit(pendingDeleteAll_, pending_);
    if (result.Stored()) {
        pending_.clear();
        pendingDeleteAll_ = false;
        framesToWait_ = 0;
        nextWait_ = 1;
        NoteSaveWritten();
        if (reported_)
            Log::Info("The save file " + file_.string() + " is written again; nothing was lost.");
        reported_.reset();
        return result;
    }
    lastFailure_ = result;
    framesToWait_ = nextWait_;
    nextWait_ = std::min(nextWait_ * 2, kLongestWaitFrames);
    ReportTrouble(result);
    return result;
}

// One line when the trouble starts or changes kind, not one a frame.
void SqlitePreferenceStore::ReportTrouble(const CommitResult& result) {
    if (reported_ == result.status)
        return;
    reported_ = result.status;
    if (result.status == CommitResult::Status::Delayed) {
        Log::Error("Saving is delayed: another program holds the lock of the save file " + file_.string() +
                   " (" + result.reason + "); the changes are kept and retried.");
    } else {
        Log::Error("Progress could not be saved: the save file " + file_.string() + " cannot be written (" +
                   result.reason + "); the changes are kept and retried.");
    }
}

}  // namespace engine
