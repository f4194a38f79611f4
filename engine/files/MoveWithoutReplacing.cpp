#include "engine/files/MoveWithoutReplacing.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace engine {
namespace {

// Creating `to` exclusively claims the name, so the rename that follows only ever replaces the empty
// file it made itself.
bool ClaimThenRename(const std::filesystem::path& from, const std::filesystem::path& to) {
    const int claim = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (claim < 0)
        return false;
    ::close(claim);
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return true;
    const int error = errno;
    ::unlink(to.c_str());
    errno = error;
    return false;
}

}  // namespace

bool MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    // A browser's file system has no renameat2: there the claim is the only way.
#if !defined(__EMSCRIPTEN__)
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Only file systems that cannot refuse to replace go on to the claim.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    return ClaimThenRename(from, to);
}

}  // namespace engine
