/*
 * Passes each line to the installed sinks in the order they were added. The process-wide sink list
 * has one mutex and each sink object here has its own, so threads can log while sinks are added or
 * read. MemoryLogSink keeps entries for later queries; StreamLogSink writes them out at once.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct SinkList {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
};

// Built on first use, so logging during another file's static initialization still finds a
// constructed list.
SinkList& Sinks() {
    static SinkList list;
    return list;
}

}  // namespace

void Log::Info(std::string_view line) {
    Write(LogChannel::Info, line);
}
void Log::Error(std::string_view line) {
    Write(LogChannel::Error, line);
}

void Log::Write(LogChannel channel, std::string_view line) {
    // Copied under the lock and called outside it, so a slow sink does not hold up AddSink or
    // RemoveSink. The copies keep a sink alive if it is removed meanwhile; it may still receive
    // this line.
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        std::lock_guard lock(Sinks().mutex);
        sinks = Sinks().sinks;
    }
    for (auto& sink : sinks)
        sink->Write(channel, line);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(Sinks().mutex);
    Sinks().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(Sinks().mutex);
    auto& sinks = Sinks().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::ClearSinks() {
    std::lock_guard lock(Sinks().mutex);
    Sinks().sinks.clear();
}

void MemoryLogSink::Write(LogChannel channel, std::string_view line) {
    std::lock_guard lock(mutex_);
    entries_.push_back({channel, std::string(line)});
}

std::vector<MemoryLogSink::Entry> MemoryLogSink::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> MemoryLogSink::Lines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    for (const auto& entry : entries_)
        lines.push_back(entry.line);
    return lines;
}

std::vector<std::string> MemoryLogSink::ErrorLines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    for (const auto& entry : entries_) {
        if (entry.channel == LogChannel::Error)
            lines.push_back(entry.line);
    }
    return lines;
}

bool MemoryLogSink::Contains(std::string_view line) const {
    // Count takes the mutex, which is not recursive, so it must not be held here.
    return Count(line) > 0;
}

size_t MemoryLogSink::Count(std::string_view line) const {
    std::lock_guard lock(mutex_);
    // Compares whole lines: "load" does not match "load failed".
    return std::count_if(entries_.begin(), entries_.end(),
                         [&](const Entry& entry) { return entry.line == line; });
}

std::vector<MemoryLogSink::Entry> MemoryLogSink::TakeNew() {
    std::lock_guard lock(mutex_);
    // taken_ is the index of the first entry not handed out: with 5 entries and taken_ at 3, the
    // last two are returned and it becomes 5.
    std::vector<Entry> fresh(entries_.begin() + static_cast<std::ptrdiff_t>(taken_), entries_.end());
    taken_ = entries_.size();
    return fresh;
}

void MemoryLogSink::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    // Must be reset with the entries, or the next TakeNew would start its range past the end.
    taken_ = 0;
}

StreamLogSink::StreamLogSink(std::FILE* stream, bool ownsStream, bool errorsOnly)
    : stream_(stream), ownsStream_(ownsStream), errorsOnly_(errorsOnly) {}

StreamLogSink::~StreamLogSink() {
    if (ownsStream_ && stream_ != nullptr)
        std::fclose(stream_);
}

void StreamLogSink::Write(LogChannel channel, std::string_view line) {
    if (stream_ == nullptr || (errorsOnly_ && channel != LogChannel::Error))
        return;
    // Held across prefix, text and newline so that lines from two threads do not mix within this
    // sink.
    std::lock_guard lock(mutex_);
    if (channel == LogChannel::Error)
        std::fputs("error: ", stream_);
    std::fwrite(line.data(), 1, line.size(), stream_);
    std::fputc('\n', stream_);
    std::fflush(stream_);
}

}  // namespace engine
