// Child of the crash test: commits frames as fast as it can and reports each committed frame number
// to the parent through a pipe, until the parent kills it.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "CrashFrames.h"
#include "engine/log/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: prefs_crash_writer FILE REPORT_FD\n");
        return 2;
    }
    auto log = std::make_shared<engine::MemoryLogSink>();
    engine::Log::AddSink(log);
    auto opened = engine::SqlitePreferenceStore::Open(argv[1]);
    if (!opened.store || opened.problem) {
        std::fprintf(stderr, "prefs_crash_writer: %s\n", opened.problem.value_or("no store").c_str());
        return 3;
    }
    const int reportFd = std::atoi(argv[2]);
    // A parent that hangs must not leave this running for ever.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int frame = opened.store->GetInt("frame") + 1; std::chrono::steady_clock::now() < giveUp; ++frame) {
        prefs_test::WriteCrashFrame(*opened.store, frame);
        // A failed commit keeps its writes pending; reporting it would be a lie.
        const engine::CommitResult committed = opened.store->CommitFrame();
        if (!committed.Stored()) {
            std::fprintf(stderr, "prefs_crash_writer: %s\n", committed.reason.c_str());
            return 4;
        }
        if (write(reportFd, &frame, sizeof frame) != static_cast<ssize_t>(sizeof frame))
            return 5;
    }
    return 6;
}
