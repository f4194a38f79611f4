/*
 * Checks how a file from outside is read under a size cap: the result carries either the bytes or
 * a state and a problem text that can be shown. Each test works on a path of its own, which is
 * removed afterwards.
 */
#include "engine/files/OutsideFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/SpecialFiles.h"

namespace engine {
namespace {

using State = OutsideFile::State;

class OutsideFileTest : public ::testing::Test {
  protected:
    // Copes with whatever a test left there: a missing path is no error, a directory goes with its
    // contents, and a symlink is removed without its target.
    void TearDown() override { std::filesystem::remove_all(file); }
    // Its own per test and process: the tests run at once, one putting a FIFO where another writes.
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) /
        (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(getpid()) + ".dat");
};

TEST_F(OutsideFileTest, ReadsARegularFileUpToItsCapAndNamesAMissingOne) {
    EXPECT_EQ(ReadOutsideFile(file, 10, "a test file").state, State::Missing);
    std::ofstream(file, std::ios::binary) << std::string(10, 'x');
    const OutsideFile read = ReadOutsideFile(file, 10, "a test file");
    EXPECT_TRUE(read.ok()) << read.problem;
    EXPECT_EQ(read.bytes, std::string(10, 'x'));
    // The cap is inclusive: ten bytes pass with a cap of 10 and fail with a cap of 9.
    const OutsideFile tooLarge = ReadOutsideFile(file, 9, "a test file");
    EXPECT_EQ(tooLarge.state, State::TooLarge);
    EXPECT_EQ(tooLarge.problem, "is too large for a test file (10 bytes, at most 9)");
}

TEST_F(OutsideFileTest, NamesWhatElseStandsThereWithoutWaitingOnItOrReadingIt) {
    for (const test_support::SpecialFile& kind : test_support::SpecialFiles()) {
        test_support::PutSpecialFile(kind, file);
        // The cap of 1048576 bytes is generous, so that the kind of file and not its size decides.
        // Opening a FIFO the ordinary way blocks until a writer comes, so a read that waited would
        // hang here.
        const OutsideFile read = ReadOutsideFile(file, 1 << 20, "a test file");
        EXPECT_EQ(read.state, State::NotRegular) << kind.what;
        EXPECT_EQ(read.problem, std::string(kind.named) + ", not a test file");
        EXPECT_TRUE(read.bytes.empty());
    }
}

}  // namespace
}  // namespace engine
