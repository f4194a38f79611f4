/*
 * Collects log lines in order under a mutex, so Write may run on another thread than Meet and
 * Forget; Meet searches from the oldest line.
 */
#include "app/driver/LogWatch.h"

#include <algorithm>

namespace driver {

void LogWatch::Write(engine::LogChannel, std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
}

bool LogWatch::Meet(std::string_view text) {
    std::lock_guard lock(mutex_);
    auto met = std::find_if(lines_.begin(), lines_.end(),
                            [&](const std::string& line) { return line.find(text) != std::string::npos; });
    if (met == lines_.end())
        return false;
    // The + 1 drops the matched line too; later ones stay.
    lines_.erase(lines_.begin(), met + 1);
    return true;
}

void LogWatch::Forget() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace driver
