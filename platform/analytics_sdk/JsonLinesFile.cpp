#include "platform/analytics_sdk/JsonLinesFile.h"

#include <system_error>

namespace platform::analytics {

bool JsonLinesFile::Open(const std::filesystem::path& path) {
    Close();
    if (path.has_parent_path()) {
        std::error_code ignored;  // a folder that cannot be made shows up as a file that cannot be opened
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    stream_.open(path, std::ios::out | std::ios::app);
    return stream_.is_open();
}

void JsonLinesFile::Close() {
    if (stream_.is_open())
        stream_.close();
    stream_.clear();
}

bool JsonLinesFile::Append(std::string_view line) {
    if (!stream_.is_open())
        return false;
    stream_.write(line.data(), static_cast<std::streamsize>(line.size()));
    stream_.put('\n');
    stream_.flush();
    return stream_.good();
}

}  // namespace platform::analytics
