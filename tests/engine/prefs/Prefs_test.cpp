/*
 * Checks that the static Prefs calls go to the store given to Prefs::Use, and how they behave when
 * there is none. The installed store and the log sinks are global state, so the fixture adds a
 * memory sink before each test and undoes both afterwards. Tests then compare the results with the
 * error lines the sink collected.
 */
#include "engine/prefs/Prefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/Log.h"

namespace {

using engine::Log;
using engine::MemoryLogSink;
using engine::MemoryPreferenceStore;
using engine::Prefs;
using ::testing::HasSubstr;

class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::AddSink(log_); }
    void TearDown() override {
        // A test's store is a local of its body and is already destroyed here, so the global
        // pointer must be cleared before the next test, which may expect no store.
        Prefs::Use(nullptr);
        Log::RemoveSink(log_);
    }

    std::shared_ptr<MemoryLogSink> log_ = std::make_shared<MemoryLogSink>();
};

TEST_F(PrefsTest, ReachesTheInstalledStore) {
    MemoryPreferenceStore store;
    Prefs::Use(&store);
    EXPECT_EQ(Prefs::Store(), &store);

    Prefs::SetInt("coins", 3);
    Prefs::SetString("name", "Ada");
    EXPECT_EQ(store.GetInt("coins"), 3);
    EXPECT_EQ(Prefs::GetString("name"), "Ada");
    // The key holds a string, so the int read returns the given default, and the last check shows
    // that this logs no error.
    EXPECT_EQ(Prefs::GetInt("name", 8), 8);
    Prefs::DeleteKey("coins");
    EXPECT_FALSE(Prefs::HasKey("coins"));
    EXPECT_TRUE(log_->ErrorLines().empty());
}

TEST_F(PrefsTest, WithoutAStoreReadsGiveDefaultsAndEachWriteLogsOneError) {
    EXPECT_EQ(Prefs::Store(), nullptr);
    EXPECT_EQ(Prefs::GetInt("coins", 5), 5);
    EXPECT_EQ(Prefs::GetString("name", "none"), "none");
    EXPECT_FALSE(Prefs::HasKey("coins"));
    EXPECT_TRUE(log_->ErrorLines().empty());

    Prefs::SetInt("coins", 1);
    Prefs::SetString("name", "Ada");
    Prefs::DeleteKey("level");

    const auto errors = log_->ErrorLines();
    // Fatal on a mismatch, because the lines below index the first three entries.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_THAT(errors[0], HasSubstr("\"coins\""));
    EXPECT_THAT(errors[1], HasSubstr("\"name\""));
    EXPECT_THAT(errors[2], HasSubstr("\"level\""));
}

}  // namespace
