#pragma once

#include <optional>
#include <string>
#include <utility>

namespace scenes::levels {

// A level read from a file, or the one line saying why the file was refused; `Self` is the result
// type of one kind of level, which names the accessor for it.
template <typename Self, typename Level>
class LevelResult {
  public:
    static Self Accepted(Level level) {
        Self result;
        result.level_ = std::move(level);
        return result;
    }
    static Self Refused(std::string message) {
        Self result;
        result.error_ = std::move(message);
        return result;
    }

    bool ok() const { return level_.has_value(); }
    // Empty when ok().
    const std::string& error() const { return error_; }

  protected:
    // Only when ok().
    const Level& level() const { return *level_; }
    Level& level() { return *level_; }

  private:
    std::optional<Level> level_;
    std::string error_;
};

}  // namespace scenes::levels
