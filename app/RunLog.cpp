/*
 * Two sinks for the log of a run: one prints error lines on a terminal stream, the other writes
 * the lines of all channels to a file with a size limit. Open moves the previous log aside, opens
 * the file and hands the descriptor to the new object, whose destructor closes it. Both Write
 * methods hold a mutex, so lines from several threads do not mix.
 */
#include "app/RunLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {
namespace {

constexpr std::string_view kErrorPrefix = "error: ";

}  // namespace

void TerminalLogSink::Write(engine::LogChannel channel, std::string_view line) {
    if (channel != engine::LogChannel::Error)
        return;
    std::lock_guard lock(mutex_);
    std::fprintf(stream_, "skyramp: %.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stream_);
}

std::shared_ptr<RunLogFile> RunLogFile::Open(const std::filesystem::path& folder, std::string& problem,
                                             std::size_t limit) {
    const std::filesystem::path file = folder / RunLogFileName;
    // rename() moves a symlink itself, never its target; a missing file is the first run.
    std::filesystem::path previous = file;
    previous += ".1";
    if (std::rename(file.c_str(), previous.c_str()) != 0 && errno != ENOENT) {
        problem = "the log " + file.string() + " cannot be rotated (" + std::strerror(errno) + ")";
        return nullptr;
    }
    // Appending, not truncating: another copy of the game may have just made the file. Non-blocking so a
    // FIFO put there cannot hold the start-up.
    const int descriptor =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (descriptor < 0) {
        problem = "the log " + file.string() + " cannot be opened (" + std::strerror(errno) + ")";
        return nullptr;
    }
    struct stat status {};
    // fstat asks about the file already opened, not about whatever the path names by now. No
    // object owns the descriptor yet, so the failing branch closes it by hand.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        problem = "the log " + file.string() + " is not a regular file";
        return nullptr;
    }
    return std::shared_ptr<RunLogFile>(new RunLogFile(descriptor, limit));
}

RunLogFile::~RunLogFile() {
    ::close(descriptor_);
}

void RunLogFile::Write(engine::LogChannel channel, std::string_view line) {
    std::lock_guard lock(mutex_);
    if (full_)
        return;
    std::string text = channel == engine::LogChannel::Error ? std::string(kErrorPrefix) : std::string();
    text.append(line);
    text.push_back('\n');
    // The size counted includes the prefix and the line break. With a limit of 100 and 90 bytes
    // written, a text of 15 is replaced by the notice, which is written even though it passes the
    // limit, and full_ drops what follows.
    if (written_ + text.size() > limit_) {
        full_ = true;
        text = "the log is full (" + std::to_string(limit_) + " bytes); the rest of this run is not logged\n";
    }
    WriteAll(text);
}

void RunLogFile::WriteAll(std::string_view text) {
    while (!text.empty()) {
        // write may take fewer bytes than asked, so the rest is sent in another round, and a call
        // interrupted by a signal is repeated. Any other failure gives up on the rest of the line
        // without a report.
        const ssize_t done = ::write(descriptor_, text.data(), text.size());
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return;
        written_ += static_cast<std::size_t>(done);
        text.remove_prefix(static_cast<std::size_t>(done));
    }
}

}  // namespace app
