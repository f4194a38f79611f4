/*
 * Checks which folder the save goes to and what happens when that folder can or cannot be used.
 * The choice is a pure function of flag and environment, tested from a table; the opening is
 * tested on real temporary folders.
 */
#include "engine/prefs/DataDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::ChooseDataDirectory;
using engine::DataDirectoryEnvironment;
using engine::OpenPreferenceStore;
using ::testing::HasSubstr;

// One row: the inputs and the folder they must lead to, or nullopt when no folder can be chosen.
struct ChoiceCase {
    const char* name;
    const char* flag;
    DataDirectoryEnvironment environment;
    std::optional<fs::path> chosen;
};

const ChoiceCase kChoiceCases[] = {
    {"the flag wins", "/flag", {"/env", "/xdg", "/home/u"}, fs::path("/flag")},
    {"then SKYRAMP_DATA_DIR", "", {"/env", "/xdg", "/home/u"}, fs::path("/env")},
    {"then XDG_DATA_HOME", "", {"", "/xdg", "/home/u"}, fs::path("/xdg/skyramp")},
    {"then HOME", "", {"", "", "/home/u"}, fs::path("/home/u/.local/share/skyramp")},
    {"nothing to go by", "", {"", "", ""}, std::nullopt},
};

TEST(DataDirectoryTest, ChoosesFlagThenEnvironmentThenXdgThenHome) {
    for (const ChoiceCase& c : kChoiceCases) {
        // Names the failing row in the test output.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseDataDirectory(c.flag, c.environment), c.chosen);
    }
}

TEST(DataDirectoryTest, OpensTheStoreInAFolderItCreates) {
    prefs_test::TempDirectory root;
    // The "xdg" folder does not exist yet, so opening has to create both it and "skyramp" inside.
    const DataDirectoryEnvironment environment{"", (root / "xdg").string(), ""};

    auto opened = OpenPreferenceStore("", environment);

    EXPECT_FALSE(opened.problem);
    EXPECT_TRUE(opened.savedToDisk);
    EXPECT_EQ(opened.file, root / "xdg" / "skyramp" / "prefs.sqlite");
    opened.store->SetInt("coins", 1);
    EXPECT_TRUE(opened.store->CommitFrame().Stored());
    EXPECT_TRUE(fs::exists(opened.file));
}

TEST(DataDirectoryTest, AnUnusableFolderFallsBackToMemory) {
    prefs_test::TempDirectory root;
    // A plain file stands where a parent folder is needed, so creating the folder fails even for
    // root.
    prefs_test::WriteBytes(root / "file", "in the way");
    const fs::path folder = root / "file" / "skyramp";

    auto opened = OpenPreferenceStore(folder.string(), {});

    EXPECT_FALSE(opened.savedToDisk);
    ASSERT_TRUE(opened.problem);
    EXPECT_THAT(*opened.problem, HasSubstr(folder.string()));
    EXPECT_THAT(*opened.problem, HasSubstr("progress will not be saved"));
    ASSERT_TRUE(opened.store);
    // The game can go on: values are kept in memory.
    opened.store->SetInt("coins", 4);
    EXPECT_EQ(opened.store->GetInt("coins"), 4);
}

}  // namespace
