/*
 * Runs one set of expectations against a memory store, an open SQLite store and a SQLite store
 * that is committed, closed and opened again. StoreUnderTest hides which of them is in use: a test
 * makes its writes through Writable(), then calls Readable() once and checks what comes back. The
 * read test replays a table of write sequences, while the delete test mixes removals and writes
 * within one frame. Each store lives in its own temporary folder, so no case sees the keys of
 * another.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>

#include "TempDirectory.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace {

using engine::MemoryPreferenceStore;
using engine::PreferenceStore;
using engine::PreferenceValue;
using engine::SqlitePreferenceStore;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The same rules hold for every store, and for a file store after its writes were committed and the
// file opened again.
enum class Kind { Memory, Sqlite, SqliteReopened };

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Memory:
            return "Memory";
        case Kind::Sqlite:
            return "Sqlite";
        case Kind::SqliteReopened:
            return "SqliteReopened";
    }
    // Reached only by a value outside the enum. With no default label in the switch, compilers can
    // warn when a new Kind has no case here.
    return "";
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Kind;
// failure messages then show the name instead of a raw value.
void PrintTo(Kind kind, std::ostream* out) {
    *out << KindName(kind);
}

class StoreUnderTest {
  public:
    explicit StoreUnderTest(Kind kind) : kind_(kind) {
        if (kind == Kind::Memory) {
            store_ = std::make_unique<MemoryPreferenceStore>();
        } else {
            store_ = OpenFile();
        }
    }

    PreferenceStore& Writable() { return *store_; }

    // The store to read after the writes: for the reopened kind, a new opening of the committed file.
    PreferenceStore& Readable() {
        // Reading back through the same object could be answered from writes still in memory. The
        // old store is closed before the new one opens, so a reference taken from Writable()
        // dangles after this call for the reopened kind.
        if (kind_ == Kind::SqliteReopened) {
            EXPECT_TRUE(store_->CommitFrame().Stored());
            store_.reset();
            store_ = OpenFile();
        }
        return *store_;
    }

  private:
    std::unique_ptr<PreferenceStore> OpenFile() {
        auto opened = SqlitePreferenceStore::Open(directory_ / "prefs.sqlite");
        // The streamed part is evaluated only when the expectation fails, which is when problem
        // holds a value to dereference.
        EXPECT_FALSE(opened.problem) << *opened.problem;
        return std::move(opened.store);
    }

    Kind kind_;
    prefs_test::TempDirectory directory_;
    // Declared after directory_ so that it is destroyed first: the database closes before its
    // folder is removed.
    std::unique_ptr<PreferenceStore> store_;
};

struct Write {
    std::string key;
    PreferenceValue value;
};

struct ReadCase {
    const char* name;
    std::vector<Write> writes;
    std::string key;
    // 7 comes back both for an absent key and for a key that holds a string; hasKey tells the two
    // apart.
    int intRead;           // GetInt(key, 7)
    std::string textRead;  // GetString(key, "default")
    bool hasKey;
};

// Each row gives a name, the writes in order, the key to read and the three expected answers. For
// "the last write decides the type", 5 and then "x" go to "a": GetInt falls back to 7, GetString
// gives "x", and the key is listed once.
const ReadCase kReadCases[] = {
    {"absent key reads as the defaults", {}, "a", 7, "default", false},
    {"int reads back, string read gives the default", {{"a", 5}}, "a", 5, "default", true},
    {"string reads back, int read gives the default", {{"a", std::string("hi")}}, "a", 7, "hi", true},
    {"the last write decides the type", {{"a", 5}, {"a", std::string("x")}}, "a", 7, "x", true},
    {"back from string to int", {{"a", std::string("x")}, {"a", -4}}, "a", -4, "default", true},
    {"lowest int", {{"a", INT_MIN}}, "a", INT_MIN, "default", true},
    {"highest int", {{"a", INT_MAX}}, "a", INT_MAX, "default", true},
    {"zero is a value, not an absence", {{"a", 0}}, "a", 0, "default", true},
    {"an empty string is a value, not an absence", {{"a", std::string()}}, "a", 7, "", true},
    {"the empty key is a key", {{"", 3}}, "", 3, "default", true},
    {"keys differ by case", {{"A", 1}}, "a", 7, "default", false},
    {"a neighbour's write does not leak", {{"ab", 1}, {"a b", 2}}, "a", 7, "default", false},
};

void Apply(PreferenceStore& store, const Write& write) {
    if (const int* number = std::get_if<int>(&write.value)) {
        store.SetInt(write.key, *number);
    } else {
        // A value that is not an int has to be a string; std::get throws for anything else.
        store.SetString(write.key, std::get<std::string>(write.value));
    }
}

// Computes what Keys() must return: each key once, in ascending order. Writes to "ab" and "a b"
// give {"a b", "ab"}, because a space sorts before 'b'.
std::vector<std::string> DistinctKeys(const std::vector<Write>& writes) {
    std::vector<std::string> keys;
    for (const Write& write : writes)
        keys.push_back(write.key);
    std::sort(keys.begin(), keys.end());
    // std::unique drops only adjacent repeats, hence the sort before it.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

class PreferenceStoreTest : public ::testing::TestWithParam<Kind> {};

TEST_P(PreferenceStoreTest, ReadsFollowTheLastWriteAndTheType) {
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        // A new store for each row, since the rows reuse the key "a".
        StoreUnderTest store(GetParam());
        for (const Write& write : c.writes)
            Apply(store.Writable(), write);
        PreferenceStore& readable = store.Readable();

        EXPECT_EQ(readable.GetInt(c.key, 7), c.intRead);
        EXPECT_EQ(readable.GetString(c.key, "default"), c.textRead);
        EXPECT_EQ(readable.HasKey(c.key), c.hasKey);
        EXPECT_EQ(readable.GetInt("never written"), 0);
        EXPECT_EQ(readable.GetString("never written"), "");
        // None of the reads above created a key.
        EXPECT_EQ(readable.Keys(), DistinctKeys(c.writes));
    }
}

TEST_P(PreferenceStoreTest, DeletesRemoveKeysAndLaterWritesOfTheFrameSurvive) {
    StoreUnderTest store(GetParam());
    PreferenceStore& writable = store.Writable();
    writable.SetInt("a", 1);
    writable.SetString("b", "two");
    writable.SetInt("c", 3);
    writable.DeleteKey("a");
    // Deleting a key that was never written must change nothing, as the key list below confirms.
    writable.DeleteKey("missing");
    EXPECT_FALSE(writable.HasKey("a"));
    EXPECT_THAT(writable.Keys(), ElementsAre("b", "c"));

    writable.DeleteAll();
    EXPECT_THAT(writable.Keys(), IsEmpty());
    // These writes share a frame with the DeleteAll before them, so a store has to keep their
    // order when it commits. If the clearing were applied last, "after" would be lost; if the
    // final DeleteKey were dropped, "c" would come back as 4.
    writable.SetInt("after", 9);
    writable.SetInt("c", 4);
    writable.DeleteKey("c");

    PreferenceStore& readable = store.Readable();
    EXPECT_THAT(readable.Keys(), ElementsAre("after"));
    EXPECT_EQ(readable.GetInt("after"), 9);
}

// The lambda turns the kind into the last part of the test name. GoogleTest accepts only letters,
// digits and underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreTest,
                         ::testing::Values(Kind::Memory, Kind::Sqlite, Kind::SqliteReopened),
                         [](const ::testing::TestParamInfo<Kind>& info) { return KindName(info.param); });

}  // namespace
