#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <vector>

// What may stand where a file the game reads should be: each must be named at once, never waited on
// (a FIFO without a writer) nor read without end (a device).
namespace test_support {

struct SpecialFile {
    const char* what;
    const char* named;  // how a refusal names it
    void (*make)(const std::filesystem::path& at);
};

inline const std::vector<SpecialFile>& SpecialFiles() {
    static const std::vector<SpecialFile> kinds{
        {"folder", "is a folder",
         [](const std::filesystem::path& at) { std::filesystem::create_directories(at); }},
        {"FIFO", "is a FIFO (named pipe)",
         [](const std::filesystem::path& at) { ::mkfifo(at.c_str(), 0600); }},
        {"endless device", "is a device",
         [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/zero", at); }},
    };
    return kinds;
}

// `kind` at `at`, in place of whatever stood there.
inline void PutSpecialFile(const SpecialFile& kind, const std::filesystem::path& at) {
    std::filesystem::remove_all(at);
    std::filesystem::create_directories(at.parent_path());
    kind.make(at);
}

}  // namespace test_support
