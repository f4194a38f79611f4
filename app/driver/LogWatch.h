#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace driver {

// The log lines `until log` may still meet: those logged since the last `log` command or since the line
// the last `until log` met, so two waits for the same line need two such lines.
class LogWatch : public engine::LogSink {
  public:
    void Write(engine::LogChannel channel, std::string_view line) override;

    // True when a watched line contains `text`; that line and those before it are no longer watched.
    bool Meet(std::string_view text);
    void Forget();

  private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace driver
