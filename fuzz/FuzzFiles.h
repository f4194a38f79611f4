#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

// What the targets of file readers share: every input reaches the game through the reader of its
// file, written to a file of its own, and before the first input the reader meets a folder, a FIFO and
// an endless device in the file's place.
namespace fuzz {

// A folder of this process's own (runs with -jobs are several processes), removed at exit. Kept on
// the heap: the exit handler runs after static objects are destroyed.
inline const std::filesystem::path& Folder() {
    static const std::filesystem::path* const folder = [] {
        const auto* made = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                                     ("skyramp-fuzz-" + std::to_string(::getpid())));
        std::filesystem::create_directories(*made);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Folder(), ignored);
        });
        return made;
    }();
    return *folder;
}

inline void WriteInput(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        std::abort();
}

// Puts each in turn at `file` and asks `refused` whether its reader turned it away. A reader that waits
// on the FIFO or reads the device without end is stopped by the alarm, which ends the run as a crash.
inline void MeetSpecialFiles(const std::filesystem::path& file, const std::function<bool()>& refused) {
    const std::function<void()> makes[] = {
        [&] { std::filesystem::create_directories(file); },
        [&] {
            if (::mkfifo(file.c_str(), 0600) != 0)
                std::abort();
        },
        [&] { std::filesystem::create_symlink("/dev/zero", file); },
    };
    for (const auto& make : makes) {
        std::filesystem::remove_all(file);
        make();
        ::alarm(10);
        if (!refused())
            std::abort();
        ::alarm(0);
    }
    std::filesystem::remove_all(file);
}

}  // namespace fuzz
