#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace platform::analytics {

// Bytes one events file may take before it is moved aside: some thousands of levels of events.
inline constexpr std::size_t kJsonLinesLimit = 1u << 20;

// An append-only file of one JSON document per line. Each line is flushed as it is written, so a crash
// loses no event that was already sent. It is kept to `limit` bytes as the game's log is: a file that
// holds that much, or that the next line would take past it, becomes PATH.1 (replacing the one before)
// and a new file begins, so the past takes at most twice the limit.
class JsonLinesFile {
  public:
    explicit JsonLinesFile(std::size_t limit = kJsonLinesLimit) : limit_(limit) {}

    // Keeps what the file already holds (within the limit); creates the file and its folder when missing.
    [[nodiscard]] bool Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const { return stream_.is_open(); }

    // False when the line could not be written in full (disk full, file gone bad).
    [[nodiscard]] bool Append(std::string_view line);

  private:
    void MoveAside();

    std::ofstream stream_;
    std::filesystem::path path_;
    std::size_t limit_;
    std::size_t size_ = 0;
    // Only a regular file is moved aside, never a device such as /dev/null.
    bool rotates_ = false;
};

}  // namespace platform::analytics
