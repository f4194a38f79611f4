#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>

#include "CrashFrames.h"
#include "TempDirectory.h"
#include "engine/prefs/SqlitePreferenceStore.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Frame numbers the child reported, read as they come.
class Reports {
  public:
    explicit Reports(int fd) : fd_(fd) {}

    // Reads until `deadline`, until the child's end of the pipe is closed or, when asked, until the
    // first report.
    void ReadUntil(Clock::time_point deadline, bool untilFirstReport = false) {
        while (!closed_ && !(untilFirstReport && AnyReported())) {
            const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return;
            pollfd waiting{fd_, POLLIN, 0};
            if (poll(&waiting, 1, static_cast<int>(left)) > 0)
                ReadAvailable();
        }
    }
    void ReadToEnd() {
        while (!closed_)
            ReadAvailable();
    }
    bool AnyReported() const { return last_ > 0; }
    int Last() const { return last_; }

  private:
    void ReadAvailable() {
        char buffer[4096];
        const ssize_t count = read(fd_, buffer, sizeof buffer);
        if (count <= 0) {
            closed_ = count == 0 || errno != EINTR;
            return;
        }
        bytes_.append(buffer, static_cast<size_t>(count));
        while (bytes_.size() >= sizeof(int)) {
            std::memcpy(&last_, bytes_.data(), sizeof(int));
            bytes_.erase(0, sizeof(int));
        }
    }

    int fd_;
    bool closed_ = false;
    std::string bytes_;
    int last_ = 0;
};

struct Round {
    int lastReported;  // 0 when the child reported nothing
    bool killed;
};

// Starts the writer, kills it `delay` after its first report (or after its start, when
// `waitForFirstReport` is false, to hit the open and the recovery too), and collects what it reported.
Round RunWriterAndKill(const fs::path& file, milliseconds delay, bool waitForFirstReport) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return {0, false};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    std::string path = file.string(), fd = "3", program = PREFS_CRASH_WRITER;
    char* argv[] = {program.data(), path.data(), fd.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return {0, false};
    }
    Reports reports(fds[0]);
    if (waitForFirstReport)
        reports.ReadUntil(Clock::now() + std::chrono::seconds(10), true);
    reports.ReadUntil(Clock::now() + delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    reports.ReadToEnd();
    close(fds[0]);
    return {reports.Last(), WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL};
}

void ExpectSameContents(const engine::PreferenceStore& actual, const engine::PreferenceStore& expected) {
    ASSERT_EQ(actual.Keys(), expected.Keys());
    for (const std::string& key : expected.Keys()) {
        EXPECT_EQ(actual.GetInt(key), expected.GetInt(key)) << key;
        EXPECT_EQ(actual.GetString(key, "<not a string>"), expected.GetString(key, "<not a string>")) << key;
    }
}

TEST(PreferenceCrashTest, EveryReportedCommitSurvivesAKill) {
    prefs_test::TempDirectory directory;
    const fs::path file = directory / "prefs.sqlite";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delay(0, 40);
    engine::MemoryPreferenceStore expected;
    int expectedFrame = 0;

    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool waitForFirstReport = round % 5 != 4;
        const Round run = RunWriterAndKill(file, milliseconds(delay(random)), waitForFirstReport);
        ASSERT_TRUE(run.killed) << "the writer stopped by itself; see its error output";
        const int committed = run.lastReported > 0 ? run.lastReported : expectedFrame;

        auto opened = engine::SqlitePreferenceStore::Open(file);
        ASSERT_FALSE(opened.problem) << *opened.problem;
        const int frame = opened.store->GetInt("frame");
        // The frame being committed at the kill may or may not have made it, whole; nothing reported may be
        // lost.
        ASSERT_GE(frame, committed);
        ASSERT_LE(frame, committed + 1);
        while (expectedFrame < frame)
            prefs_test::WriteCrashFrame(expected, ++expectedFrame);
        ExpectSameContents(*opened.store, expected);
        if (::testing::Test::HasFailure())
            return;  // later rounds start from a wrong state
    }
    EXPECT_GT(expectedFrame, 40);
}

}  // namespace
