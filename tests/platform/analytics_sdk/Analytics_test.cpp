/*
 * Checks that progression events are kept in memory and, when a file is given, appended to it as
 * one JSON object per line. Initialize chooses the destination, and SendProgressionEvent then
 * stamps each event with a run id, a sequence number, the wall time and the run's own clock.
 * Failed delivery must not lose events from memory and is logged once until the next Initialize.
 * Each test works in its own temporary folder and reads the file back.
 */
#include "platform/analytics_sdk/Analytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace platform::analytics {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class AnalyticsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::AddSink(log_);
        folder_ = std::filesystem::temp_directory_path() /
                  ("skyramp-analytics-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left, since the file is appended to and old
        // lines would spoil the counts.
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override {
        engine::Log::RemoveSink(log_);
        std::filesystem::remove_all(folder_);
    }

    // A line that is not complete JSON makes parse throw and fails the test; a file that cannot be
    // opened gives an empty list.
    std::vector<nlohmann::json> FileLines(const std::filesystem::path& path) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    std::shared_ptr<engine::ManualClock> clock_ = std::make_shared<engine::ManualClock>();
    std::shared_ptr<engine::MemoryLogSink> log_ = std::make_shared<engine::MemoryLogSink>();
    std::filesystem::path folder_;
    // Has to stay below clock_, because members are initialised in the order they are declared.
    Analytics analytics_{clock_};
};

TEST_F(AnalyticsTest, EachEventIsOneNumberedTimedLineInTheFileAndInMemory) {
    const auto path = folder_ / "data" / EventsFileName;  // the folder does not exist yet
    // 2024-05-01T12:34:56.789Z, then a second and a half later.
    auto wallTime = std::chrono::system_clock::time_point(std::chrono::milliseconds(1714566896789));
    // The time is captured by reference, so adding to wallTime later moves the clock that the
    // analytics see.
    analytics_.SetWallClock([&] { return wallTime; });
    analytics_.SetRunId("run-a");
    analytics_.Initialize(path);
    // The file must hold 0.5 for this value, so the time is rounded when written.
    clock_->Set(0.49999999999999994);  // fifteen frames of 1/30 s, as a run adds them up
    analytics_.SendProgressionEvent(ProgressionStatus::Start, "Main Menu");
    clock_->Set(4.0);
    // 56.789 s plus 1.5 s gives the 58.289 in the second timestamp. The "time" field follows the
    // manual clock instead and reads 4.0.
    wallTime += std::chrono::milliseconds(1500);
    analytics_.SendProgressionEvent(ProgressionStatus::Fail, "Mode Career Level 3 Failed");

    const std::vector<nlohmann::json> expected = {
        {{"event", "progression"},
         {"run", "run-a"},
         {"sequence", 1},
         {"timestamp", "2024-05-01T12:34:56.789Z"},
         {"time", 0.5},
         {"status", "Start"},
         {"text", "Main Menu"}},
        {{"event", "progression"},
         {"run", "run-a"},
         {"sequence", 2},
         {"timestamp", "2024-05-01T12:34:58.289Z"},
         {"time", 4.0},
         {"status", "Fail"},
         {"text", "Mode Career Level 3 Failed"}},
    };
    EXPECT_EQ(FileLines(path), expected);
    EXPECT_THAT(analytics_.Events(),
                ElementsAre(Field(&ProgressionEvent::text, "Main Menu"),
                            Field(&ProgressionEvent::text, "Mode Career Level 3 Failed")));
    EXPECT_THAT(log_->ErrorLines(), IsEmpty());
}

TEST_F(AnalyticsTest, InitialisingAgainAppendsToWhatTheFileHolds) {
    const auto path = folder_ / EventsFileName;
    analytics_.Initialize(path);
    analytics_.SendProgressionEvent(ProgressionStatus::Start, "Main Menu");

    // A second object on the same file plays the part of the next run; its line must follow the
    // first one, not replace it.
    Analytics nextRun(clock_);
    nextRun.Initialize(path);
    nextRun.SendProgressionEvent(ProgressionStatus::Complete, "Vehicle Selection");

    const auto lines = FileLines(path);
    ASSERT_THAT(lines, SizeIs(2));
    EXPECT_EQ(lines[0]["text"], "Main Menu");
    EXPECT_EQ(lines[1]["text"], "Vehicle Selection");
    EXPECT_EQ(lines[1]["status"], "Complete");
}

TEST_F(AnalyticsTest, TakeNewEventsReturnsOnlyEventsSinceThePreviousTake) {
    analytics_.Initialize(std::nullopt);
    analytics_.SendProgressionEvent(ProgressionStatus::Start, "a");
    analytics_.SendProgressionEvent(ProgressionStatus::Start, "b");
    EXPECT_THAT(analytics_.TakeNewEvents(),
                ElementsAre(Field(&ProgressionEvent::text, "a"), Field(&ProgressionEvent::text, "b")));
    EXPECT_THAT(analytics_.TakeNewEvents(), IsEmpty());
    analytics_.SendProgressionEvent(ProgressionStatus::Start, "c");
    EXPECT_THAT(analytics_.TakeNewEvents(), ElementsAre(Field(&ProgressionEvent::text, "c")));
    // Taking events does not remove them from the history: 2 + 1 = 3.
    EXPECT_THAT(analytics_.Events(), SizeIs(3));
}

TEST_F(AnalyticsTest, MemoryOnlyDeliveryIsNotAFailure) {
    // Passing no file asks for memory only, so nothing is logged. Sending without any Initialize
    // is a failure, as the NotInitialised case shows.
    analytics_.Initialize(std::nullopt);
    analytics_.SendProgressionEvent(ProgressionStatus::Start, "Drive Card Open");
    EXPECT_THAT(analytics_.Events(), SizeIs(1));
    EXPECT_THAT(log_->Lines(), IsEmpty());
}

struct FailureCase {
    const char* name;
    bool initialise;
    // An absolute path replaces the folder it is joined to, so "/dev/full" is used as it stands.
    std::optional<std::filesystem::path> file;  // relative paths live in the test's folder
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class AnalyticsFailureTest : public AnalyticsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AnalyticsFailureTest, EventsAreKeptAndTheFailureIsLoggedOnce) {
    const FailureCase& failure = GetParam();
    // This folder is the target of the FileIsAFolder case. Parent folders are created too, which
    // is needed because the name of a parameterised test contains a slash.
    std::filesystem::create_directories(folder_ / "a-folder");
    if (failure.initialise)
        analytics_.Initialize(failure.file ? folder_ / *failure.file : failure.file);

    analytics_.SendProgressionEvent(ProgressionStatus::Start, "Main Menu");
    // The second event fails just like the first but must not add another error line.
    analytics_.SendProgressionEvent(ProgressionStatus::Start, "Vehicle Selection");

    EXPECT_THAT(analytics_.Events(), SizeIs(2));
    EXPECT_THAT(log_->ErrorLines(), SizeIs(1));
}

// On Linux, writing to /dev/full fails as if no space were left, which gives a full disk without
// filling one.
INSTANTIATE_TEST_SUITE_P(Delivery, AnalyticsFailureTest,
                         ::testing::Values(FailureCase{"NotInitialised", false, std::nullopt},
                                           FailureCase{"FileIsAFolder", true, "a-folder"},
                                           FailureCase{"DiskFull", true, "/dev/full"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, ReinitialisingAfterAFailureReportsTheNextFailureAgain) {
    analytics_.SendProgressionEvent(ProgressionStatus::Start, "before");
    // The first error comes from sending before any Initialize. This call makes the next failure
    // count as new, so the failed write adds the second line.
    analytics_.Initialize("/dev/full");
    analytics_.SendProgressionEvent(ProgressionStatus::Start, "after");
    EXPECT_THAT(log_->ErrorLines(), SizeIs(2));
}

}  // namespace
}  // namespace platform::analytics
