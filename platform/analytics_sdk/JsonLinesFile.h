#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

namespace platform::analytics {

// An append-only file of one JSON document per line. Each line is flushed as it is written, so a crash
// loses no event that was already sent.
class JsonLinesFile {
  public:
    // Keeps what the file already holds; creates the file and its folder when missing.
    [[nodiscard]] bool Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const { return stream_.is_open(); }

    // False when the line could not be written in full (disk full, file gone bad).
    [[nodiscard]] bool Append(std::string_view line);

  private:
    std::ofstream stream_;
};

}  // namespace platform::analytics
