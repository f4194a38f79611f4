#include "scenes/replays/ReplayBasics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/SaveWrittenCount.h"
#include "support/SpecialFiles.h"

namespace scenes::replays {
namespace {

// The hash is taken of every headless career run's course before anything else reads it, so it must
// refuse what the loaders refuse rather than wait on a FIFO or read a device without end.
TEST(ReplayBasics, TheLevelFileHashesReadOnlyARegularFile) {
    const std::filesystem::path assets = std::filesystem::path(::testing::TempDir()) / "hashed-assets";
    const std::filesystem::path course = assets / "levels" / "ramp01.json";
    const std::filesystem::path circuit = assets / "circuits" / "race01.json";
    setenv("SKYRAMP_ASSET_DIR", assets.c_str(), 1);
    for (const test_support::SpecialFile& kind : test_support::SpecialFiles()) {
        SCOPED_TRACE(kind.what);
        test_support::PutSpecialFile(kind, course);
        test_support::PutSpecialFile(kind, circuit);
        EXPECT_EQ(CourseFileHash(1), std::nullopt);
        EXPECT_EQ(CircuitFileHash(1), std::nullopt);
    }
    std::filesystem::remove_all(course);
    std::ofstream(course) << "{}";
    EXPECT_EQ(CourseFileHash(1), HashBytes("{}"));
    unsetenv("SKYRAMP_ASSET_DIR");
    std::filesystem::remove_all(assets);
}

// Replays and best runs are saves too: the browser's copy must follow each one put in place, and only
// those, so a failed write does not pass for a saved one.
TEST(ReplayBasics, AWholeFileInPlaceTellsTheHostAndAFailedOneDoesNot) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "whole-file-notices";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "not-a-folder") << "x";
    test_support::SaveWrittenCount count;

    EXPECT_NE(WriteWholeFile(folder / "not-a-folder" / "run.replay", "bytes"), "");
    EXPECT_EQ(count.Notices(), 0);
    EXPECT_EQ(WriteWholeFile(folder / "replays" / "run.replay", "bytes"), "");
    EXPECT_EQ(count.Notices(), 1);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace scenes::replays
