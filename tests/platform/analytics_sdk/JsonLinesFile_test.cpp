/*
 * Checks that JsonLinesFile moves a file that would outgrow its byte limit aside to .1, when
 * appending and at opening, by reading back what is on disk in a temporary folder made for each
 * test.
 */
#include "platform/analytics_sdk/JsonLinesFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace platform::analytics {
namespace {

namespace fs = std::filesystem;

class JsonLinesFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("skyramp-jsonlines-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = folder_ / "events.jsonl";
    }
    void TearDown() override { fs::remove_all(folder_); }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder_;
    fs::path file_;
};

// Lines of 10 bytes against a limit of 25: two lines a file, the older file kept as .1, across runs.
TEST_F(JsonLinesFileTest, IsKeptWithinItsLimitWithTheOlderLinesBesideIt) {
    for (int run = 0; run < 3; ++run) {
        JsonLinesFile file(25);
        ASSERT_TRUE(file.Open(file_));
        // Run 0 appends a, b, c, run 1 b, c, d and run 2 c, d, e. Run 2 finds c and d, 20 bytes,
        // so its first append moves them to .1; its own c and d follow when e would make 30.
        for (char c : std::string("abc"))
            ASSERT_TRUE(file.Append(std::string(9, static_cast<char>(c + run))));
        EXPECT_LE(fs::file_size(file_), 25u);
    }
    EXPECT_EQ(Read(file_), "eeeeeeeee\n");
    EXPECT_EQ(Read(file_.string() + ".1"), "ccccccccc\nddddddddd\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), {}), 2);
}

TEST_F(JsonLinesFileTest, AFileAlreadyPastTheLimitIsMovedAsideAtOpening) {
    // The temporary stream closes at the end of the statement, so all 31 bytes are on disk before
    // Open.
    std::ofstream(file_) << std::string(30, 'x') << "\n";
    JsonLinesFile file(25);
    ASSERT_TRUE(file.Open(file_));
    ASSERT_TRUE(file.Append("{}"));
    EXPECT_EQ(Read(file_), "{}\n");
    EXPECT_EQ(fs::file_size(file_.string() + ".1"), 31u);
}

}  // namespace
}  // namespace platform::analytics
