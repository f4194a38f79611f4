// Time from starting the game to its first presented window frame, for one or more builds of it,
// interleaved: each round starts every binary once, in the order given, so a machine that slows down
// or speeds up meanwhile weighs on all of them alike. Each start is a new player's (an empty data
// folder: the first frame is the consent card), or with --save=FOLDER a copy of that save's files (a
// returning player's first frame is the loading bar), at --size (1280x720 by default), with sound, as
// a player starts it.
// "First frame" is the return of the first SDL_GL_SwapWindow, stamped by first_present_probe, which is
// preloaded into the game; the clock starts just before the fork.
// Needs a display: run it under `xvfb-run -a`. Usage:
//   first_frame_bench [--rounds=N] [--size=WxH] [--save=FOLDER] [BINARY...]   (default: this build's skyramp)
// Prints every run, then per binary the lowest, median and highest in ms, and the load average
// before and after, since other programs on the machine move the figures.
#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace {

long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Milliseconds to the first present, or nothing when the game ended without one.
std::optional<double> TimeFirstFrame(const std::string& binary, const std::string& size,
                                     const std::string& save) {
    TempFolder data;
    int pipe[2];
    std::error_code error;
    if (!save.empty())
        std::filesystem::copy(save, data.path(), std::filesystem::copy_options::recursive, error);
    if (data.path().empty() || error || ::pipe2(pipe, O_CLOEXEC) != 0)
        return std::nullopt;
    const long long start = MonotonicNanoseconds();
    const pid_t child = fork();
    if (child == 0) {
        const int writeEnd = dup(pipe[1]);  // without close-on-exec, for the probe in the game
        setenv("FIRST_PRESENT_START_NS", std::to_string(start).c_str(), 1);
        setenv("FIRST_PRESENT_FD", std::to_string(writeEnd).c_str(), 1);
        setenv("LD_PRELOAD", SKYRAMP_FIRST_PRESENT_PROBE, 1);
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        const std::string folder = data.path().string();
        execl(binary.c_str(), binary.c_str(), "--data-dir", folder.c_str(), "--size", size.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipe[1]);
    char line[32] = {};
    const ssize_t got = child > 0 ? read(pipe[0], line, sizeof line - 1) : -1;
    close(pipe[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    if (got <= 0)
        return std::nullopt;
    return static_cast<double>(std::atoll(line)) / 1e6;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    std::string size = "1280x720";
    std::string save;
    std::vector<std::string> binaries;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--rounds=", 0) == 0) {
            rounds = std::max(1, std::atoi(argument.c_str() + 9));
        } else if (argument.rfind("--size=", 0) == 0) {
            size = argument.substr(7);
        } else if (argument.rfind("--save=", 0) == 0) {
            save = argument.substr(7);
        } else {
            binaries.push_back(argument);
        }
    }
    if (binaries.empty())
        binaries.push_back(SKYRAMP_GAME);
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "first_frame_bench: no DISPLAY; run it under xvfb-run -a\n");
        return 2;
    }
    std::printf("load average before: %s\n", LoadAverage().c_str());
    std::vector<std::vector<double>> times(binaries.size());
    for (int round = 1; round <= rounds; ++round) {
        for (size_t b = 0; b < binaries.size(); ++b) {
            const std::optional<double> ms = TimeFirstFrame(binaries[b], size, save);
            if (!ms) {
                std::fprintf(stderr, "first_frame_bench: %s presented no frame\n", binaries[b].c_str());
                return 1;
            }
            times[b].push_back(*ms);
            std::printf("round %d  %-60s %8.1f ms\n", round, binaries[b].c_str(), *ms);
        }
    }
    std::printf("load average after: %s\n", LoadAverage().c_str());
    for (size_t b = 0; b < binaries.size(); ++b) {
        const auto [lowest, highest] = std::minmax_element(times[b].begin(), times[b].end());
        std::printf("first_frame_ms %-60s lowest %7.1f  median %7.1f  highest %7.1f\n", binaries[b].c_str(),
                    *lowest, Median(times[b]), *highest);
    }
    return 0;
}
