/*
 * Exercises the SQLite store against real files: when writes become visible to other openings, and
 * what Open does with a file it cannot use. Most damage tests follow one path: build a bad file,
 * open it, check the problem text, then look in the folder for the set-aside copy and at the fresh
 * store that replaced it. Two tests cover the opposite outcome, where Open returns no store and
 * moves nothing because the file cannot be reached or is locked. Closing a store commits its
 * pending writes, so many tests use a scope or a temporary to finish a file before touching it by
 * other means.
 */
#include "engine/prefs/SqlitePreferenceStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::SqlitePreferenceStore;
using prefs_test::ReadBytes;
using prefs_test::WriteBytes;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Names in the folder that start with the set-aside prefix, sorted.
std::vector<std::string> AsideNames(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.sqlite.damaged-"))
            names.push_back(name);
    }
    // Directory iteration has no defined order. Sorted, a database name comes before the same name
    // with "-shm" and then "-wal", which lets callers take the first entry as the database.
    std::sort(names.begin(), names.end());
    return names;
}

class SqlitePreferenceStoreTest : public ::testing::Test {
  protected:
    // For files that must open without complaint: a reported problem fails the test and its text
    // is printed.
    std::unique_ptr<SqlitePreferenceStore> OpenCleanly() {
        auto opened = SqlitePreferenceStore::Open(file_);
        EXPECT_FALSE(opened.problem) << *opened.problem;
        return std::move(opened.store);
    }

    prefs_test::TempDirectory directory_;
    // Its initializer uses directory_, so it must stay declared after it.
    fs::path file_ = directory_ / "prefs.sqlite";
};

TEST_F(SqlitePreferenceStoreTest, OtherOpeningsSeeOnlyCommittedWrites) {
    auto writer = OpenCleanly();
    writer->SetInt("coins", 10);
    writer->SetString("name", "first");
    // The temporary opening closes at the end of this statement, while the writer still holds its
    // two writes uncommitted.
    EXPECT_FALSE(OpenCleanly()->HasKey("coins"));

    EXPECT_TRUE(writer->CommitFrame().Stored());
    // Left pending on purpose: the new reader must still see 10 and "first", and only the next
    // commit brings 20 and the removal of "name".
    writer->SetInt("coins", 20);
    writer->DeleteKey("name");
    auto reader = OpenCleanly();
    EXPECT_EQ(reader->GetInt("coins"), 10);
    EXPECT_EQ(reader->GetString("name"), "first");

    EXPECT_TRUE(writer->CommitFrame().Stored());
    reader = OpenCleanly();
    EXPECT_EQ(reader->GetInt("coins"), 20);
    EXPECT_FALSE(reader->HasKey("name"));
}

TEST_F(SqlitePreferenceStoreTest, ClosingCommitsWhatIsPending) {
    // The temporary store is destroyed at the semicolon, with no CommitFrame call, so the 42 read
    // next can only come from the commit made on closing.
    OpenCleanly()->SetInt("coins", 42);
    EXPECT_EQ(OpenCleanly()->GetInt("coins"), 42);
}

TEST_F(SqlitePreferenceStoreTest, QuotesAndSqlTextAreStoredLiterally) {
    // Each text serves as both key and value, so both paths into the database are tried. The last
    // one passes its length, 3 + 1 + 6 = 10 bytes, because a plain literal would end at the nul; a
    // store that did the same would return just "nul".
    const std::vector<std::string> texts = {
        "'; DROP TABLE preferences; --",
        "Robert'); DELETE FROM preferences WHERE ('1'='1",
        "\"double\" and 'single' quotes",
        "?1 ?2 :name @x $y",
        "line\nbreak\ttab",
        "Ünïcødé 🚗",
        std::string("nul\0inside", 10),
    };
    {
        auto store = OpenCleanly();
        for (size_t i = 0; i < texts.size(); ++i) {
            store->SetString(texts[i], texts[i]);
            // The prefix keeps this key apart from the text's own key, so seven texts make 14
            // keys.
            store->SetInt("int " + texts[i], static_cast<int>(i));
        }
    }
    auto reopened = OpenCleanly();
    EXPECT_EQ(reopened->Keys().size(), 2 * texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reopened->GetString(texts[i]), texts[i]);
        EXPECT_EQ(reopened->GetInt("int " + texts[i]), static_cast<int>(i));
    }
}

// Changes the file through a plain SQLite connection, going round the store's own checks. The
// store that wrote the file should be closed first, so that its rows are already committed.
void Sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // Not fatal, so that the message is freed and the connection closed even when the statement
    // fails. sqlite3_free accepts the null left by a success.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Stores 400 values of 200 bytes, 80,000 bytes in all, so the table spans many pages. Cutting the
// file in half then keeps the header but loses pages that the remaining ones refer to.
void TruncatedStore(const fs::path& file) {
    {
        auto store = SqlitePreferenceStore::Open(file).store;
        for (int i = 0; i < 400; ++i)
            store->SetString("key " + std::to_string(i), std::string(200, 'x'));
    }
    // The store went out of scope above, so its rows are committed and the file is closed before
    // it is cut.
    fs::resize_file(file, fs::file_size(file) / 2);
}

struct DamageCase {
    const char* name;
    // Creates the bad file at the given path and must leave it closed, since the test reads its
    // bytes right afterwards.
    std::function<void(const fs::path&)> make;
    // Text that the reported problem must contain, which shows that the file was refused for the
    // intended cause and not for some other one.
    const char* reason;
};

const DamageCase kDamageCases[] = {
    {"not a database", [](const fs::path& f) { WriteBytes(f, std::string(5000, '\x5a')); }, "not a database"},
    {"truncated", TruncatedStore, "malformed"},
    {"another program's tables",
     [](const fs::path& f) { Sql(f, "CREATE TABLE scores (who TEXT, points INT)"); },
     "another program's tables"},
    {"our table name, another shape",
     [](const fs::path& f) { Sql(f, "CREATE TABLE preferences (key TEXT PRIMARY KEY, value BLOB)"); },
     "another shape"},
    {"a number too large for 32 bits",
     [](const fs::path& f) {
         // The temporary closes at the semicolon, so the row is committed before the UPDATE below
         // looks for it.
         SqlitePreferenceStore::Open(f).store->SetInt("x", 1);
         // 4294967296 is 2 to the power 32. Its low 32 bits are all zero, so a store that merely
         // narrowed the number would read a believable 0.
         Sql(f, "UPDATE preferences SET int_value = 4294967296 WHERE key = 'x'");
     },
     "32-bit"},
    {"a header saying only a newer SQLite may write it",
     [](const fs::path& f) {
         SqlitePreferenceStore::Open(f).store->SetInt("x", 1);
         std::string bytes = ReadBytes(f);
         // Byte 18 of a SQLite header is the write version of the file format, where 1 and 2 are
         // the known values. With a higher one SQLite still reads the file but refuses to write
         // it, so a check that only reads would miss this.
         bytes[18] = 3;
         WriteBytes(f, bytes);
     },
     "newer SQLite"},
    {"our columns with another rule",
     [](const fs::path& f) {
         // The CHECK admits only 'int' as the type, so a string could never be saved although the
         // column names look right.
         Sql(f,
             "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK (type = "
             "'int'), "
             "int_value INTEGER, text_value TEXT)");
     },
     "other rules"},
    {"a trigger that refuses every write",
     [](const fs::path& f) {
         SqlitePreferenceStore::Open(f).store->SetInt("x", 1);
         // Reading such a file works, but each INSERT into the table is aborted, so the trouble
         // would otherwise first show when saving.
         Sql(f, "CREATE TRIGGER refuse BEFORE INSERT ON preferences BEGIN SELECT RAISE(ABORT, 'no'); END");
     },
     "other objects"},
};

TEST_F(SqlitePreferenceStoreTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE(c.name);
        prefs_test::TempDirectory directory;
        const fs::path file = directory / "prefs.sqlite";
        c.make(file);
        // Taken before Open, which moves the file; the set-aside copy must match it byte for byte.
        const std::string original = ReadBytes(file);

        auto opened = SqlitePreferenceStore::Open(file);

        ASSERT_TRUE(opened.store);
        ASSERT_TRUE(opened.problem);
        EXPECT_THAT(*opened.problem, HasSubstr(c.reason));
        EXPECT_THAT(*opened.problem, HasSubstr(file.string()));
        EXPECT_THAT(*opened.problem, HasSubstr("a fresh one was started"));
        // The problem has to fit on one line, even where SQLite's own messages contain line
        // breaks.
        EXPECT_THAT(*opened.problem, Not(HasSubstr("\n")));
        // Reading a damaged file in WAL mode leaves (empty) -wal and -shm files, which go along with it.
        std::vector<std::string> kept = AsideNames(directory.Path());
        std::erase_if(
            kept, [](const std::string& name) { return name.ends_with("-wal") || name.ends_with("-shm"); });
        // Fatal, because kept[0] is used next. Exactly one name may remain once the companions are
        // taken out.
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_THAT(*opened.problem, HasSubstr((directory / kept[0]).string()));
        EXPECT_EQ(ReadBytes(directory / kept[0]), original);

        opened.store->SetInt("coins", 5);
        // Closing commits the 5. The second opening must then report nothing, which shows that the
        // replacement is itself a valid store.
        opened.store.reset();
        auto reopened = SqlitePreferenceStore::Open(file);
        EXPECT_FALSE(reopened.problem);
        EXPECT_EQ(reopened.store->GetInt("coins"), 5);
    }
}

// Sets aside two damaged files in a row under the same path. The first is filled with '1' and has
// both companions, the second is filled with '2' and has none, so the contents tell which file
// ended up under which name.
TEST_F(SqlitePreferenceStoreTest, SettingAsideMovesCompanionsAndNeverOverwrites) {
    WriteBytes(file_, std::string(200, '1'));
    WriteBytes(fs::path(file_.string() + "-wal"), "first wal");
    WriteBytes(fs::path(file_.string() + "-shm"), "first shm");
    ASSERT_TRUE(SqlitePreferenceStore::Open(file_).problem);
    const std::vector<std::string> first = AsideNames(directory_.Path());
    ASSERT_EQ(first.size(), 3u);
    const std::string& base = first[0];
    EXPECT_EQ(first[1], base + "-shm");
    EXPECT_EQ(first[2], base + "-wal");

    // A second damaged file within the same second must not take the first one's names.
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(file_.string() + suffix);
    // The first Open left a fresh store at this path, which the loop above removed along with its
    // companions; without that, its log would be taken for part of this file.
    WriteBytes(file_, std::string(200, '2'));
    ASSERT_TRUE(SqlitePreferenceStore::Open(file_).problem);

    // Three names from the first round plus one from the second.
    EXPECT_EQ(AsideNames(directory_.Path()).size(), 4u);
    EXPECT_EQ(ReadBytes(directory_ / base), std::string(200, '1'));
    EXPECT_EQ(ReadBytes(directory_ / (base + "-wal")), "first wal");
    EXPECT_EQ(ReadBytes(directory_ / (base + "-shm")), "first shm");
    for (const std::string& name : AsideNames(directory_.Path())) {
        // A name missing from the first list must belong to the second file.
        if (std::find(first.begin(), first.end(), name) == first.end()) {
            EXPECT_EQ(ReadBytes(directory_ / name), std::string(200, '2'));
        }
    }
}

TEST_F(SqlitePreferenceStoreTest, ALogFileWithoutItsDatabaseIsKeptAside) {
    // SQLite itself would delete such a log on opening.
    WriteBytes(fs::path(file_.string() + "-wal"), "orphaned log");

    auto opened = SqlitePreferenceStore::Open(file_);

    ASSERT_TRUE(opened.store);
    ASSERT_TRUE(opened.problem);
    EXPECT_THAT(*opened.problem, HasSubstr("log files"));
    const std::vector<std::string> names = AsideNames(directory_.Path());
    // Only the log existed, so it is the only thing set aside, and it keeps its "-wal" ending.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_THAT(names[0], EndsWith("-wal"));
    EXPECT_EQ(ReadBytes(directory_ / names[0]), "orphaned log");
}

TEST_F(SqlitePreferenceStoreTest, AnUnusableFolderIsReportedAndNothingIsMoved) {
    WriteBytes(directory_ / "not a folder", "plain file");
    // The parent of this path is a plain file, so no database can be opened or created there. That
    // says nothing about the save itself, so Open must give no store and leave the folder alone.
    const fs::path file = directory_ / "not a folder" / "prefs.sqlite";

    auto opened = SqlitePreferenceStore::Open(file);

    EXPECT_FALSE(opened.store);
    ASSERT_TRUE(opened.problem);
    EXPECT_THAT(*opened.problem, HasSubstr("cannot be opened"));
    EXPECT_THAT(*opened.problem, HasSubstr(file.string()));
    EXPECT_THAT(AsideNames(directory_.Path()), IsEmpty());
    EXPECT_EQ(ReadBytes(directory_ / "not a folder"), "plain file");
}

}  // namespace

namespace {

// Damage in one row must not cost the others. Of three rows only "broken" gets a number outside
// the 32-bit range, so the report counts 2 kept and 1 dropped, and the fresh store holds the two
// good ones.
TEST_F(SqlitePreferenceStoreTest, EveryCleanRowOfADamagedFileIsCarriedIntoTheFreshStore) {
    {
        auto store = OpenCleanly();
        store->SetInt("GameEconomy", 415);
        store->SetString("PlayerName", "Ann");
        store->SetInt("broken", 1);
    }
    Sql(file_, "UPDATE preferences SET int_value = 4294967296 WHERE key = 'broken'");

    auto opened = SqlitePreferenceStore::Open(file_);

    ASSERT_TRUE(opened.problem);
    EXPECT_THAT(*opened.problem, HasSubstr("the number of \"broken\" is not a 32-bit integer"));
    EXPECT_THAT(*opened.problem, HasSubstr("2 values kept, 1 dropped"));
    EXPECT_EQ(AsideNames(directory_.Path()).size(), 1u + 2u);  // with its -wal and -shm
    // Closes the fresh store, so that the values are read back from the file and not from memory.
    opened.store.reset();
    auto reopened = OpenCleanly();
    EXPECT_EQ(reopened->GetInt("GameEconomy"), 415);
    EXPECT_EQ(reopened->GetString("PlayerName"), "Ann");
    EXPECT_FALSE(reopened->HasKey("broken"));
}

TEST_F(SqlitePreferenceStoreTest, AnEmptySaveIsKeptAsideAndReported) {
    // SQLite takes a file of zero bytes for a new database and opens it without an error, so the
    // store has to notice this case by itself.
    WriteBytes(file_, "");

    auto opened = SqlitePreferenceStore::Open(file_);

    ASSERT_TRUE(opened.problem);
    EXPECT_THAT(*opened.problem, HasSubstr("it is empty"));
    EXPECT_THAT(*opened.problem, HasSubstr("0 values kept, 0 dropped"));
    ASSERT_EQ(AsideNames(directory_.Path()).size(), 1u);
}

TEST_F(SqlitePreferenceStoreTest, AScrambledPageIsReportedOnOneLine) {
    {
        auto store = OpenCleanly();
        for (int i = 0; i < 400; ++i)
            store->SetString("key " + std::to_string(i), std::string(200, 'x'));
    }
    std::string bytes = ReadBytes(file_);
    // Overwrites bytes 8192 to 24575, four blocks of 4096, and leaves the first two blocks with
    // the file header intact. The pattern is the same on each run, and because 7919 is odd, any
    // 256 bytes in a row contain every byte value, line breaks included.
    for (size_t i = 2 * 4096; i < 6 * 4096; ++i)
        bytes[i] = static_cast<char>(i * 7919);
    WriteBytes(file_, bytes);

    auto opened = SqlitePreferenceStore::Open(file_);

    ASSERT_TRUE(opened.problem);
    EXPECT_THAT(*opened.problem, Not(HasSubstr("\n")));
    // Several pages are broken at once, so this bound catches a report that lists each finding in
    // full.
    EXPECT_LT(opened.problem->size(), 600u);
    EXPECT_THAT(*opened.problem, HasSubstr("a fresh one was started"));
}

// Whatever bytes the save holds, the game can save again: what it cannot use is set aside.
TEST(SqlitePreferenceStoreCorpusTest, EverySeedOfTheFuzzTargetOpensAndSavesAgain) {
    // Each seed is copied into a folder of its own, because Open may move or replace the file and
    // the corpus has to stay unchanged.
    for (const auto& entry : fs::directory_iterator(SAVE_FILE_CORPUS)) {
        SCOPED_TRACE(entry.path().filename().string());
        prefs_test::TempDirectory directory;
        const fs::path file = directory / "prefs.sqlite";
        fs::copy_file(entry.path(), file);
        {
            auto opened = SqlitePreferenceStore::Open(file);
            ASSERT_TRUE(opened.store) << opened.problem.value_or("");
            opened.store->SetInt("GameEconomy", 415);
            EXPECT_TRUE(opened.store->CommitNow().Stored());
        }
        auto reopened = SqlitePreferenceStore::Open(file);
        // The first opening may report a problem, since seeds can be damaged, but the file it
        // leaves behind must open without one.
        EXPECT_FALSE(reopened.problem) << *reopened.problem;
        EXPECT_EQ(reopened.store->GetInt("GameEconomy"), 415);
    }
}

TEST_F(SqlitePreferenceStoreTest, ASchemaSqliteCannotUnderstandIsDamageNotAnAccessProblem) {
    // SQLite reports this with its general error code and not with the ones for a corrupt file or
    // a non-database, so judging by those codes alone would leave the player without a store.
    fs::copy_file(fs::path(SAVE_FILE_CORPUS) / "unsupported_schema_format", file_);
    const std::string original = ReadBytes(file_);

    auto opened = SqlitePreferenceStore::Open(file_);

    ASSERT_TRUE(opened.store);
    ASSERT_TRUE(opened.problem);
    EXPECT_THAT(*opened.problem, HasSubstr("unsupported file format"));
    EXPECT_THAT(*opened.problem, HasSubstr("a fresh one was started"));
    const std::vector<std::string> kept = AsideNames(directory_.Path());
    // Companions may have been moved too; the sorted list still puts the database first.
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(ReadBytes(directory_ / kept[0]), original);
}

// A lock is temporary and the data behind it is good, so Open must neither replace the file nor
// set it aside. It gives no store and says that the file was left as it is.
TEST_F(SqlitePreferenceStoreTest, ASaveLockedByAnotherProgramIsLeftAsItIs) {
    {
        auto store = OpenCleanly();
        store->SetInt("coins", 415);
    }
    // Out of WAL mode an exclusive lock keeps readers out too, so opening cannot even read the file.
    Sql(file_, "PRAGMA journal_mode=DELETE");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // The transaction stays open during the Open call below, which keeps the lock held.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    auto opened = SqlitePreferenceStore::Open(file_);

    EXPECT_FALSE(opened.store);
    ASSERT_TRUE(opened.problem);
    EXPECT_THAT(*opened.problem, HasSubstr("locked"));
    EXPECT_THAT(*opened.problem, HasSubstr("left as it is"));
    EXPECT_THAT(AsideNames(directory_.Path()), IsEmpty());
    // Closing the connection rolls back its open transaction and releases the lock, after which
    // the same file opens normally with its 415.
    sqlite3_close(other);
    EXPECT_EQ(OpenCleanly()->GetInt("coins"), 415);
}

}  // namespace
