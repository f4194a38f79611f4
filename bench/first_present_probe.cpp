// Loaded into the game by first_frame_bench (LD_PRELOAD): stands in front of SDL's buffer swap, and
// after the first one writes how long since FIRST_PRESENT_START_NS (CLOCK_MONOTONIC) it came to the
// file descriptor FIRST_PRESENT_FD, then ends the process. The game itself is not changed, so any
// build of it, an older one included, is measured the same way.
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

struct SDL_Window;

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    auto swap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    if (swap != nullptr)
        swap(window);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* start = std::getenv("FIRST_PRESENT_START_NS");
    const char* fd = std::getenv("FIRST_PRESENT_FD");
    if (start != nullptr && fd != nullptr) {
        const long long elapsed = now.tv_sec * 1000000000LL + now.tv_nsec - std::atoll(start);
        char line[32];
        const int length = std::snprintf(line, sizeof line, "%lld\n", elapsed);
        if (write(std::atoi(fd), line, static_cast<size_t>(length)) < 0)
            std::perror("first_present_probe");
    }
    _exit(0);
}
