/*
 * Checks where log lines go during a run: into a file that is renewed for each run and limited in
 * size, and onto the terminal, where only errors appear. The file tests open a log in a temporary
 * folder of their own, write to it and read the text back from disk. The terminal test gives the
 * sink a stream in memory instead.
 */
#include "app/RunLog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class RunLogFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folder; leftovers of an earlier process with the same id are removed first.
        folder_ =
            fs::temp_directory_path() / ("skyramp-runlog-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::shared_ptr<app::RunLogFile> Open(std::size_t limit = app::kRunLogLimit) {
        std::string problem;
        auto file = app::RunLogFile::Open(folder_, problem, limit);
        EXPECT_NE(file, nullptr) << problem;
        return file;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path Log() const { return folder_ / app::RunLogFileName; }

    fs::path folder_;
};

TEST_F(RunLogFileTest, EachRunStartsAFreshLogAndKeepsThePreviousOne) {
    // The returned pointer dies with this statement, so the first log is let go before the second
    // run opens.
    Open()->Write(engine::LogChannel::Info, "first run");
    auto second = Open();
    second->Write(engine::LogChannel::Error, "second run");
    EXPECT_EQ(Read(Log()), "error: second run\n");
    EXPECT_EQ(Read(folder_ / "skyramp.log.1"), "first run\n");
    second.reset();
    // A run that writes nothing still starts a new log, which pushes the second one into the place
    // of the first.
    Open();
    EXPECT_EQ(Read(folder_ / "skyramp.log.1"), "error: second run\n");
}

TEST_F(RunLogFileTest, ASymlinkInPlaceOfTheLogIsNeverFollowed) {
    const fs::path target = folder_ / "somebody-elses-file";
    std::ofstream(target) << "keep me\n";
    fs::create_symlink(target, Log());
    Open()->Write(engine::LogChannel::Info, "a line");
    EXPECT_EQ(Read(target), "keep me\n");
    EXPECT_FALSE(fs::is_symlink(Log()));
    EXPECT_EQ(Read(Log()), "a line\n");
}

TEST_F(RunLogFileTest, ARunStopsWritingAtTheLimitWithOneLineSayingSo) {
    auto file = Open(30);
    // Each line takes 11 bytes with its newline: two make 22 and a third would make 33, past the
    // limit of 30, so the notice comes instead. The notice itself may go past the limit, and the
    // fourth line adds nothing.
    for (int line = 0; line < 4; ++line)
        file->Write(engine::LogChannel::Info, "0123456789");
    EXPECT_EQ(Read(Log()),
              "0123456789\n0123456789\nthe log is full (30 bytes); the rest of this run is not logged\n");
}

TEST_F(RunLogFileTest, AFolderThatCannotTakeTheLogIsAReason) {
    std::string problem;
    // The folder is not created on the way: a missing one gives null and a reason that names the
    // log.
    EXPECT_EQ(app::RunLogFile::Open(folder_ / "missing", problem), nullptr);
    EXPECT_NE(problem.find("skyramp.log"), std::string::npos) << problem;
}

TEST(TerminalLogSinkTest, ShowsOnlyErrorsEachStartingWithTheGamesName) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* stream = open_memstream(&text, &size);
    {
        // The sink goes before the stream it writes to. Closing the stream then brings text and
        // size up to date, and the buffer is the caller's to free.
        app::TerminalLogSink terminal(stream);
        terminal.Write(engine::LogChannel::Info, "Ramp Number: 1");
        terminal.Write(engine::LogChannel::Error, "level 2 is not open yet");
    }
    std::fclose(stream);
    EXPECT_EQ(std::string(text, size), "skyramp: level 2 is not open yet\n");
    std::free(text);
}

}  // namespace
