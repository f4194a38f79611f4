#pragma once

#include <string>
#include <vector>

namespace engine {

// What played and what was opened, for a run without a window: tests and the automation driver read it,
// and the window front end plays from the same sources.
class MediaLog {
  public:
    enum class Kind { AudioPlay, AudioPlayOnce, AudioStop, LinkOpened, ScreenSleep };
    struct Entry {
        Kind kind;
        std::string source;  // object name, or empty
        std::string detail;  // clip name, link, setting
    };

    void Record(Kind kind, std::string source, std::string detail) {
        entries_.push_back({kind, std::move(source), std::move(detail)});
    }
    const std::vector<Entry>& Entries() const { return entries_; }
    size_t Count(Kind kind, const std::string& detail) const {
        size_t count = 0;
        for (const Entry& entry : entries_)
            count += entry.kind == kind && entry.detail == detail;
        return count;
    }
    void Clear() { entries_.clear(); }

  private:
    std::vector<Entry> entries_;
};

}  // namespace engine
