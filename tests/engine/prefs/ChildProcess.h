#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace prefs_test {

// Runs `body` in a forked child and returns what it wrote back; with `asAnotherUser`, the child first
// becomes "nobody", so permissions hold even when the tests run as root.
inline std::string InChildProcess(const std::function<std::string()>& body, bool asAnotherUser = false) {
    int fds[2];
    if (pipe(fds) != 0)
        return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::string reply = "could not become another user";
        if (!asAnotherUser || geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0))
            reply = body();
        const ssize_t ignored = write(fds[1], reply.data(), reply.size());
        static_cast<void>(ignored);
        _exit(0);
    }
    close(fds[1]);
    std::string reply;
    char buffer[512];
    ssize_t count;
    while ((count = read(fds[0], buffer, sizeof buffer)) > 0)
        reply.append(buffer, static_cast<size_t>(count));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return reply;
}

}  // namespace prefs_test
