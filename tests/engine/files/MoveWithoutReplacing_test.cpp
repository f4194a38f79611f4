/*
 * Checks that a file moves only onto a name that is free, and that a refused or failed move
 * changes nothing and leaves its reason in errno.
 */
#include "engine/files/MoveWithoutReplacing.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "engine/prefs/TempDirectory.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using prefs_test::ReadBytes;
using prefs_test::WriteBytes;

TEST(MoveWithoutReplacingTest, MovesOntoAFreeNameOnly) {
    prefs_test::TempDirectory directory;
    const fs::path from = directory / "save";
    const fs::path to = directory / "save.aside";
    WriteBytes(from, "first");
    ASSERT_TRUE(MoveWithoutReplacing(from, to));
    EXPECT_FALSE(fs::exists(from));
    EXPECT_EQ(ReadBytes(to), "first");

    WriteBytes(from, "second");
    // Cleared first, so that the value checked below must come from this call.
    errno = 0;
    EXPECT_FALSE(MoveWithoutReplacing(from, to));
    EXPECT_EQ(errno, EEXIST);
    // Both files must survive the refusal with their own contents.
    EXPECT_EQ(ReadBytes(from), "second");
    EXPECT_EQ(ReadBytes(to), "first");
}

TEST(MoveWithoutReplacingTest, AFailedMoveLeavesNothingAtTheNewName) {
    prefs_test::TempDirectory directory;
    const fs::path to = directory / "save.aside";
    errno = 0;
    EXPECT_FALSE(MoveWithoutReplacing(directory / "missing", to));
    EXPECT_EQ(errno, ENOENT);
    // Looks at the name itself without following links, so even a dangling symlink left there
    // would be noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(to)));
}

}  // namespace
}  // namespace engine
