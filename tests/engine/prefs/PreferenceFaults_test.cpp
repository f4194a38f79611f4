// The save when the disk, the permissions or another program get in the way.
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "ChildProcess.h"
#include "TempDirectory.h"
#include "engine/log/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/SaveWrittenCount.h"

namespace {

namespace fs = std::filesystem;
using engine::CommitResult;
using engine::OpenPreferenceStore;
using engine::SqlitePreferenceStore;
using prefs_test::InChildProcess;
using prefs_test::ReadBytes;
using ::testing::HasSubstr;
using ::testing::Not;

// Each test gets its own temporary folder and a memory sink that catches what the engine logs, so
// it can count error lines as well as check results.
class PreferenceFaultsTest : public ::testing::Test {
  protected:
    // Member initialisers run before this body, so log_ already holds a sink here. The destructor
    // body runs before the members go, so the same sink can still be named for removal.
    PreferenceFaultsTest() { engine::Log::AddSink(log_); }
    ~PreferenceFaultsTest() override { engine::Log::RemoveSink(log_); }

    // The store goes out of scope at the end, so it is closed before the caller changes
    // permissions or reads bytes. A failed ASSERT leaves only this helper: the test goes on,
    // already marked as failed.
    void SaveCoins(int coins) {
        auto opened = SqlitePreferenceStore::Open(file_);
        ASSERT_TRUE(opened.store);
        opened.store->SetInt("coins", coins);
        ASSERT_TRUE(opened.store->CommitNow().Stored());
    }
    // Counts the folder's direct entries, whatever their names, so a file left beside the save
    // changes the number.
    size_t FilesInFolder() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(directory_.Path()), {}));
    }

    std::shared_ptr<engine::MemoryLogSink> log_ = std::make_shared<engine::MemoryLogSink>();
    prefs_test::TempDirectory directory_;
    // Built from directory_, so it has to stay declared after it.
    fs::path file_ = directory_ / "prefs.sqlite";
};

// "problem|saved to disk|coins" of an opening in another process.
std::string OpeningSeenFrom(const fs::path& folder, bool asAnotherUser) {
    // The body reads coins even after a problem, so the opening has to hand over a store in either
    // case. A flag prints as 0 or 1: "|0|415" means not saved to disk, with 415 coins visible. The
    // child leaves by _exit, which skips the fixture's destructors, so the temporary folder
    // remains for the parent.
    return InChildProcess(
        [&] {
            auto opened = OpenPreferenceStore(folder.string(), {});
            return opened.problem.value_or("") + "|" + std::to_string(opened.savedToDisk) + "|" +
                   std::to_string(opened.store->GetInt("coins"));
        },
        asAnotherUser);
}

TEST_F(PreferenceFaultsTest, ASaveThatMayNotBeReadIsLeftAloneAndNothingIsSaved) {
    SaveCoins(415);
    const std::string original = ReadBytes(file_);
    fs::permissions(directory_.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
    // With no permission bits even the owner is refused. Root would pass over the bits, which is
    // why the child gives up root first.
    fs::permissions(file_, fs::perms::none);
    const size_t files = FilesInFolder();

    const std::string seen = OpeningSeenFrom(directory_.Path(), true);

    EXPECT_THAT(seen, HasSubstr("cannot be read (Permission denied)"));
    EXPECT_THAT(seen, HasSubstr("left as it is"));
    EXPECT_THAT(seen, HasSubstr("will not be saved"));
    // Not saved to disk, and coins reads as 0 rather than the 415 in the file.
    EXPECT_THAT(seen, HasSubstr("|0|0"));
    EXPECT_THAT(seen, Not(HasSubstr("\n")));
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(file_), original);
    EXPECT_EQ(FilesInFolder(), files);
}

// The start-up line warns; after it, no write may be acknowledged as stored, and the exit names the loss.
TEST_F(PreferenceFaultsTest, ASaveThatCannotBeWrittenStoresNoWriteAndSaysAtExitWhatWasLost) {
    // A plain file stands where a parent folder is needed, so not even root can create the folder,
    // and the test can run without a child process.
    prefs_test::WriteBytes(directory_ / "file", "in the way");
    const fs::path folder = directory_ / "file" / "skyramp";
    auto opened = OpenPreferenceStore(folder.string(), {});
    ASSERT_TRUE(opened.problem);

    opened.store->SetInt("GameEconomy", 300);
    opened.store->SetString("PlayerName", "Ada");
    const CommitResult commit = opened.store->CommitNow();

    EXPECT_EQ(commit.status, CommitResult::Status::Failed);
    EXPECT_THAT(commit.reason, HasSubstr(folder.string()));
    EXPECT_FALSE(opened.store->CommitFrame().Stored());
    EXPECT_FALSE(opened.store->AllStored());
    EXPECT_EQ(opened.store->GetInt("GameEconomy"), 300);
    opened.store.reset();
    // A single error line for the whole run also means that the two failed commits before the
    // store's end logged no errors of their own.
    ASSERT_EQ(log_->ErrorLines().size(), 1u);
    EXPECT_THAT(log_->ErrorLines().front(), HasSubstr("2 changed keys are lost (GameEconomy, PlayerName)"));
    EXPECT_THAT(log_->ErrorLines().front(), HasSubstr(folder.string()));
}

// The file can be read but its folder gives others no write access, so the opening should show the
// saved 415 instead of starting from nothing, while still warning that saving is off.
TEST_F(PreferenceFaultsTest, AReadOnlyFolderStillShowsTheProgress) {
    SaveCoins(415);
    fs::permissions(directory_.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    const std::string original = ReadBytes(file_);

    const std::string seen = OpeningSeenFrom(directory_.Path(), true);

    EXPECT_THAT(seen, HasSubstr("cannot be written"));
    EXPECT_THAT(seen, HasSubstr("will not be saved"));
    EXPECT_THAT(seen, HasSubstr("|0|415"));
    EXPECT_EQ(ReadBytes(file_), original);
}

// SQLite may open a write-protected file with a read-only connection, so a successful open alone
// does not prove that saving works. The folder is open to all here, which leaves the file's own
// bits as the only obstacle.
TEST_F(PreferenceFaultsTest, AStoreThatCouldOnlyReadIsNotOpenedAsIfItSaved) {
    SaveCoins(415);
    fs::permissions(directory_.Path(), fs::perms::all);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string original = ReadBytes(file_);

    const std::string seen = InChildProcess(
        [&] {
            auto opened = SqlitePreferenceStore::Open(file_);
            return std::to_string(opened.store != nullptr) + " " + opened.problem.value_or("");
        },
        true);

    EXPECT_THAT(seen, HasSubstr("0 The save file"));
    EXPECT_THAT(seen, HasSubstr("may only be read"));
    EXPECT_THAT(seen, HasSubstr("left as it is"));
    EXPECT_EQ(ReadBytes(file_), original);
}

TEST_F(PreferenceFaultsTest, ASecondCopyOfTheGameIsRefusedUntilTheFirstCloses) {
    auto first = OpenPreferenceStore(directory_.Path().string(), {});
    ASSERT_TRUE(first.savedToDisk);

    // The child inherits a copy of first through the fork, but _exit ends it without running that
    // copy's destructor, so it does not close the store on its way out.
    const std::string refused = InChildProcess([&] {
        auto second = OpenPreferenceStore(directory_.Path().string(), {});
        return std::to_string(second.inUse) + " " + second.problem.value_or("");
    });
    EXPECT_THAT(refused, HasSubstr("1 The save file"));
    EXPECT_THAT(refused, HasSubstr("in use by another copy of the game"));

    // Assigning an empty result destroys the first store, which must let go of the file before the
    // next child tries.
    first = {};
    const std::string admitted = InChildProcess([&] {
        auto second = OpenPreferenceStore(directory_.Path().string(), {});
        return std::to_string(second.inUse) + std::to_string(second.savedToDisk);
    });
    EXPECT_EQ(admitted, "01");
}

TEST_F(PreferenceFaultsTest, AHeldLockDelaysSavingWithoutStallingFrames) {
    auto opened = SqlitePreferenceStore::Open(file_);
    ASSERT_TRUE(opened.store);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write, so the
    // store cannot commit until this transaction ends.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    opened.store->SetInt("coins", 415);
    const auto start = std::chrono::steady_clock::now();
    // A hundred commits within 500 ms leave 5 ms for each on average, so commits that sat waiting
    // for the lock would break the limit. All hundred delays must share one error line.
    for (int frame = 0; frame < 100; ++frame) {
        const CommitResult result = opened.store->CommitFrame();
        EXPECT_EQ(result.status, CommitResult::Status::Delayed);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(elapsed, std::chrono::milliseconds(500));
    EXPECT_FALSE(opened.store->AllStored());
    ASSERT_EQ(log_->ErrorLines().size(), 1u);
    EXPECT_THAT(log_->ErrorLines()[0], HasSubstr("Saving is delayed"));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The change stayed pending through the delays, so it is stored now without being set again.
    EXPECT_TRUE(opened.store->CommitNow().Stored());
    EXPECT_TRUE(opened.store->AllStored());
    opened.store.reset();
    EXPECT_EQ(SqlitePreferenceStore::Open(file_).store->GetInt("coins"), 415);
}

// A browser copies the data folder to its lasting storage only when told, so each commit that stored
// something must tell it, and a commit that stored nothing must not (a copy per frame would be wasted).
TEST_F(PreferenceFaultsTest, OnlyACommitThatStoredSomethingTellsTheHost) {
    test_support::SaveWrittenCount count;
    auto opened = SqlitePreferenceStore::Open(file_);
    ASSERT_TRUE(opened.store);
    // With nothing pending the commit counts as stored, yet the host must hear nothing.
    EXPECT_TRUE(opened.store->CommitFrame().Stored());
    EXPECT_EQ(count.Notices(), 0);

    opened.store->SetInt("coins", 300);
    EXPECT_TRUE(opened.store->CommitFrame().Stored());
    EXPECT_EQ(count.Notices(), 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    opened.store->SetInt("coins", 415);
    EXPECT_EQ(opened.store->CommitFrame().status, CommitResult::Status::Delayed);
    EXPECT_EQ(count.Notices(), 1);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(opened.store->CommitNow().Stored());
    EXPECT_EQ(count.Notices(), 2);
}

// Under Node (the web build) nothing can be mounted, and the tests skip as they do without root.
bool MountTinyDisk([[maybe_unused]] const fs::path& folder) {
#if defined(__EMSCRIPTEN__)
    return false;
#else
    // Mounting needs privileges; without them the call fails and the tests skip. The 256 KiB limit
    // makes the disk quick to fill.
    return mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") == 0;
#endif
}

void Unmount([[maybe_unused]] const fs::path& folder) {
#if !defined(__EMSCRIPTEN__)
    // MNT_DETACH takes the mount out of the tree even if a file on it is still open, where a plain
    // unmount would fail as busy.
    umount2(folder.c_str(), MNT_DETACH);
#endif
}

// A small disk of its own, so that filling it harms nothing else.
class TinyDisk {
  public:
    // The folder must exist already. A failed mount is only remembered, so callers have to ask
    // Mounted() before Fill, which would otherwise write to the disk underneath.
    explicit TinyDisk(const fs::path& folder) : folder_(folder) { mounted_ = MountTinyDisk(folder); }
    ~TinyDisk() {
        if (mounted_)
            Unmount(folder_);
    }
    bool Mounted() const { return mounted_; }
    // Takes every free byte, as another program filling the disk would.
    void Fill() {
        std::FILE* filler = std::fopen((folder_ / "filler").c_str(), "w");
        const std::string block(4096, 'f');
        // Flushes after each 4096-byte block, because a block that only reached the stdio buffer
        // would look written. The first refused write or flush ends the loop.
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
               std::fflush(filler) == 0) {
        }
        std::fclose(filler);
    }
    void Free() { fs::remove(folder_ / "filler"); }

  private:
    fs::path folder_;
    bool mounted_ = false;
};

class FullDiskTest : public PreferenceFaultsTest {
  protected:
    TinyDisk& MountTinyDisk() {
        fs::create_directory(directory_ / "disk");
        // Built in place, as a temporary copied in would unmount the disk when it was destroyed.
        disk_.emplace(directory_ / "disk");
        return *disk_;
    }

    // Belongs to the derived class, so it is destroyed before directory_ in the base: the disk is
    // unmounted before the temporary folder goes.
    std::optional<TinyDisk> disk_;
};

TEST_F(FullDiskTest, AFullDiskKeepsEveryAcknowledgedWriteUntilItCanBeStored) {
    TinyDisk& disk = MountTinyDisk();
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small disk needs root";
    const fs::path folder = directory_ / "disk";
    const fs::path file = folder / "prefs.sqlite";
    {
        auto opened = SqlitePreferenceStore::Open(file);
        ASSERT_TRUE(opened.store);
        // Filled only after the opening, so that it is the commit that meets the full disk.
        disk.Fill();
        // Thirteen texts of 8000 bytes make 104,000 bytes to store. With GameEconomy that is 14
        // keys, the number expected after reopening.
        for (int i = 0; i < 13; ++i)
            opened.store->SetString("key " + std::to_string(i), std::string(8000, 'a' + i));
        opened.store->SetInt("GameEconomy", 415);

        CommitResult result = opened.store->CommitFrame();
        EXPECT_EQ(result.status, CommitResult::Status::Failed);
        EXPECT_THAT(result.reason, HasSubstr("full"));
        for (int frame = 0; frame < 10; ++frame)
            EXPECT_FALSE(opened.store->CommitFrame().Stored());
        ASSERT_EQ(log_->ErrorLines().size(), 1u);
        EXPECT_THAT(log_->ErrorLines()[0], HasSubstr("Progress could not be saved"));

        disk.Free();
        EXPECT_TRUE(opened.store->CommitNow().Stored());
    }
    auto reopened = SqlitePreferenceStore::Open(file);
    EXPECT_EQ(reopened.store->GetInt("GameEconomy"), 415);
    EXPECT_EQ(reopened.store->Keys().size(), 14u);
}

TEST_F(FullDiskTest, WhatCannotBeStoredAtExitIsReported) {
    TinyDisk& disk = MountTinyDisk();
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small disk needs root";
    const fs::path folder = directory_ / "disk";
    {
        auto opened = SqlitePreferenceStore::Open(folder / "prefs.sqlite");
        ASSERT_TRUE(opened.store);
        disk.Fill();
        // No commit is called here. The store's destructor at the closing brace makes the last
        // attempt, and 100,000 bytes find no room.
        opened.store->SetString("PlayerName", std::string(100000, 'n'));
    }
    const std::vector<std::string> errors = log_->ErrorLines();
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors.back(), HasSubstr("could not be written at exit"));
    EXPECT_THAT(errors.back(), HasSubstr("1 unsaved changes"));
}

}  // namespace
