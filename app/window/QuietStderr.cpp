/*
 * Swaps the process's stderr descriptor for /dev/null on construction and restores it from a saved
 * duplicate on destruction; if either descriptor can't be had, stderr stays as it was.
 */
#include "app/window/QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <initializer_list>

namespace window {

QuietStderr::QuietStderr() {
    std::fflush(stderr);
    terminal_ = ::dup(STDERR_FILENO);
    nowhere_ = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (terminal_ >= 0 && nowhere_ >= 0)
        ::dup2(nowhere_, STDERR_FILENO);
}

QuietStderr::~QuietStderr() {
    // Anything still buffered has to go out while stderr points nowhere, or it would reach the
    // terminal after the restore.
    std::fflush(stderr);
    if (terminal_ >= 0 && nowhere_ >= 0)
        ::dup2(terminal_, STDERR_FILENO);
    for (int descriptor : {terminal_, nowhere_}) {
        if (descriptor >= 0)
            ::close(descriptor);
    }
}

}  // namespace window
