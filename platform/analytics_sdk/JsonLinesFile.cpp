#include "platform/analytics_sdk/JsonLinesFile.h"

#include <system_error>

namespace platform::analytics {

bool JsonLinesFile::Open(const std::filesystem::path& path) {
    Close();
    path_ = path;
    if (path.has_parent_path()) {
        std::error_code ignored;  // a folder that cannot be made shows up as a file that cannot be opened
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    rotates_ =
        std::filesystem::is_regular_file(status) || status.type() == std::filesystem::file_type::not_found;
    size_ = std::filesystem::is_regular_file(status) ? std::filesystem::file_size(path, error) : 0;
    if (error)
        size_ = 0;
    if (rotates_ && size_ >= limit_)
        MoveAside();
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
    const std::size_t bytes = line.size() + 1;
    if (rotates_ && size_ > 0 && size_ + bytes > limit_) {
        Close();
        MoveAside();
        stream_.open(path_, std::ios::out | std::ios::app);
        if (!stream_.is_open())
            return false;
    }
    stream_.write(line.data(), static_cast<std::streamsize>(line.size()));
    stream_.put('\n');
    stream_.flush();
    size_ += bytes;
    return stream_.good();
}

void JsonLinesFile::MoveAside() {
    std::filesystem::path previous = path_;
    previous += ".1";
    std::error_code ignored;
    // rename() moves a symlink itself, never its target. Should it fail, the file grows on rather than lose
    // events; the count starts again so that it is not retried at every line.
    std::filesystem::rename(path_, previous, ignored);
    size_ = 0;
}

}  // namespace platform::analytics
