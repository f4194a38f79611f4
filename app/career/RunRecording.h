#pragma once

#include <filesystem>
#include <string>

#include "scenes/replays/RunRecorder.h"

namespace engine {
class HeadlessRuntime;
}

namespace career {

struct CareerRunOptions;
struct RaceRunOptions;

// Records the headless career or race run that follows into a replay file: start it just before the
// run, save it once the run has ended.
class RunRecording {
  public:
    // The level the run will take (for a career run, as it will choose it on this save). One line when
    // that level cannot be recorded; the run itself then reports what is wrong with its choice.
    [[nodiscard]] std::string StartCareer(engine::HeadlessRuntime& headless, const CareerRunOptions& options);
    [[nodiscard]] std::string StartRace(engine::HeadlessRuntime& headless, const RaceRunOptions& options);
    // Stops recording and writes the file; one line when it cannot be written.
    [[nodiscard]] std::string Save(const std::filesystem::path& path);
    // Stops recording and hands the run over.
    scenes::replays::Replay Finish() { return recorder_.Finish(); }
    bool Recording() const { return recorder_.Recording(); }

  private:
    scenes::replays::RunRecorder recorder_;
};

}  // namespace career
