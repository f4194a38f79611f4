#include "engine/device/LinkOpener.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>
#include <utility>

extern char** environ;
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)

namespace {

// The address reaches the page as a string argument, never as script text. A blocked pop-up (or a
// page without a window, as under Node) opens nothing, and the game shows the address instead.
EM_JS(int, OpenInNewTab, (const char* url), {
    if (typeof window == 'undefined' || !window.open)
        return 0;
    var tab = window.open(UTF8ToString(url), '_blank');
    if (!tab)
        return 0;
    tab.opener = null;
    return 1;
});

}  // namespace

bool StartLinkOpener(const std::string& link, std::function<void(std::string)>) {
    return OpenInNewTab(link.c_str()) != 0;
}

#else

bool StartLinkOpener(const std::string& link, std::function<void(std::string)> gaveUp) {
    std::string argument = link;
    char program[] = "xdg-open";
    char* argv[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0)
        return false;
    // The opener may take its time (it can start a browser); waiting for it here would stall the frame,
    // and never waiting would leave a zombie per link.
    std::thread([child, link, gaveUp = std::move(gaveUp)] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            gaveUp(link);
    }).detach();
    return true;
}

#endif

}  // namespace engine
