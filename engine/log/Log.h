#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game has two channels only: the log and the error log.
enum class LogChannel { Info, Error };

class LogSink {
  public:
    virtual ~LogSink() = default;
    // Called on the thread that logged; sinks must not call back into the log.
    virtual void Write(LogChannel channel, std::string_view line) = 0;
};

// Process-wide log. Sinks are installed by the runtime (stderr, file) or by tests (memory).
class Log {
  public:
    static void Info(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogChannel channel, std::string_view line);

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();
};

// Keeps every line in memory; what tests and the automation driver read.
class MemoryLogSink : public LogSink {
  public:
    struct Entry {
        LogChannel channel;
        std::string line;
    };

    void Write(LogChannel channel, std::string_view line) override;

    std::vector<Entry> Entries() const;
    std::vector<std::string> Lines() const;
    std::vector<std::string> ErrorLines() const;
    bool Contains(std::string_view line) const;
    size_t Count(std::string_view line) const;
    // Entries since the last call, for the driver's "log" command.
    std::vector<Entry> TakeNew();
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    size_t taken_ = 0;
};

// Writes "error: " before error lines; stderr or an open file. With errorsOnly, the log channel is left
// out (a terminal that should show only what went wrong).
class StreamLogSink : public LogSink {
  public:
    explicit StreamLogSink(std::FILE* stream, bool ownsStream = false, bool errorsOnly = false);
    ~StreamLogSink() override;
    StreamLogSink(const StreamLogSink&) = delete;
    StreamLogSink& operator=(const StreamLogSink&) = delete;

    void Write(LogChannel channel, std::string_view line) override;

  private:
    std::FILE* stream_;
    bool ownsStream_;
    bool errorsOnly_;
    std::mutex mutex_;
};

}  // namespace engine
