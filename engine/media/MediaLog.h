#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <utility>

namespace engine {

// What played and what was opened, for a run without a window: tests and the automation driver read it.
// A window session records for hours, so only the most recent entries are kept; the counts cover every
// entry since the start.
class MediaLog {
  public:
    enum class Kind { AudioPlay, AudioPlayOnce, AudioStop, LinkOpened, ScreenSleep };
    struct Entry {
        Kind kind;
        std::string source;  // object name, or empty
        std::string detail;  // clip name, link, setting
    };

    // Far more than a test or a scripted step looks back over.
    static constexpr std::size_t DefaultCapacity = 4096;

    explicit MediaLog(std::size_t capacity = DefaultCapacity) : capacity_(capacity) {}

    void Record(Kind kind, std::string source, std::string detail) {
        ++counts_[{kind, detail}];
        entries_.push_back({kind, std::move(source), std::move(detail)});
        if (entries_.size() > capacity_)
            entries_.pop_front();
    }
    // The most recent entries, oldest first.
    const std::deque<Entry>& Entries() const { return entries_; }
    // Entries of this kind and detail ever recorded, including those no longer kept.
    std::size_t Count(Kind kind, const std::string& detail) const {
        const auto found = counts_.find({kind, detail});
        return found == counts_.end() ? 0 : found->second;
    }

  private:
    std::size_t capacity_;
    std::deque<Entry> entries_;
    // Distinct clips, links and settings: a handful, however long the session.
    std::map<std::pair<Kind, std::string>, std::size_t> counts_;
};

}  // namespace engine
