#include "engine/files/OutsideFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "is a folder";
    if (S_ISFIFO(mode))
        return "is a FIFO (named pipe)";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "is a device";
    if (S_ISSOCK(mode))
        return "is a socket";
    return "is not a regular file";
}

OutsideFile Refused(OutsideFile::State state, std::string problem) {
    return {state, {}, std::move(problem)};
}

OutsideFile CannotRead(int error) {
    const auto state = error == ENOENT ? OutsideFile::State::Missing : OutsideFile::State::Unreadable;
    return Refused(state, std::string("cannot be read (") + std::strerror(error) + ")");
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

}  // namespace

// Opened without blocking, so a FIFO in the file's place cannot hang the game, and checked on the open
// descriptor, so the file cannot be swapped between the check and the read.
OutsideFile ReadOutsideFile(const std::filesystem::path& path, size_t largest, std::string_view kind) {
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0)
        return CannotRead(errno);
    struct stat status {};
    if (::fstat(file.fd, &status) != 0)
        return CannotRead(errno);
    if (!S_ISREG(status.st_mode))
        return Refused(OutsideFile::State::NotRegular, KindOf(status.st_mode) + ", not " + std::string(kind));
    const std::string tooLarge = "is too large for " + std::string(kind);
    if (static_cast<uintmax_t>(status.st_size) > largest)
        return Refused(OutsideFile::State::TooLarge, tooLarge + " (" + std::to_string(status.st_size) +
                                                         " bytes, at most " + std::to_string(largest) + ")");
    // Up to one byte more than allowed, to notice a file that grew since fstat.
    const size_t most = largest + 1;
    OutsideFile read;
    read.bytes.resize(std::min(most, static_cast<size_t>(status.st_size) + 1));
    size_t filled = 0;
    while (filled < most) {
        if (filled == read.bytes.size())
            read.bytes.resize(std::min(most, 2 * read.bytes.size()));
        const ssize_t got = ::read(file.fd, read.bytes.data() + filled, read.bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return CannotRead(errno);
        if (got == 0)
            break;
        filled += static_cast<size_t>(got);
    }
    if (filled > largest)
        return Refused(OutsideFile::State::TooLarge,
                       tooLarge + " (more than " + std::to_string(largest) + " bytes)");
    read.bytes.resize(filled);
    return read;
}

}  // namespace engine
