#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace app {

inline constexpr std::string_view RunLogFileName = "skyramp.log";
inline constexpr std::size_t kRunLogLimit = 16u << 20;

// The terminal shows only what went wrong, each line as "skyramp: " + the line.
class TerminalLogSink : public engine::LogSink {
  public:
    explicit TerminalLogSink(std::FILE* stream = stderr) : stream_(stream) {}
    void Write(engine::LogChannel channel, std::string_view line) override;

  private:
    std::FILE* stream_;
    std::mutex mutex_;
};

// The whole log of one run, in skyramp.log of the data folder. The previous run's log is kept as
// skyramp.log.1, so two runs are kept at most, and a run stops writing at `limit` bytes with one last
// line saying so. The file is never reached through a symlink and must be a regular file.
class RunLogFile : public engine::LogSink {
  public:
    // Null, with the reason in `problem`, when the file cannot be had.
    static std::shared_ptr<RunLogFile> Open(const std::filesystem::path& folder, std::string& problem,
                                            std::size_t limit = kRunLogLimit);
    ~RunLogFile() override;
    RunLogFile(const RunLogFile&) = delete;
    RunLogFile& operator=(const RunLogFile&) = delete;

    void Write(engine::LogChannel channel, std::string_view line) override;

  private:
    RunLogFile(int descriptor, std::size_t limit) : descriptor_(descriptor), limit_(limit) {}
    void WriteAll(std::string_view text);

    int descriptor_;
    std::size_t limit_;
    std::size_t written_ = 0;
    bool full_ = false;
    std::mutex mutex_;
};

}  // namespace app
