#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "scenes/replays/Replay.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace scenes::replays {

// Records a run as it is played: the start, then what reaches the simulation from outside (button
// clicks, the back key, the walker placed by hand, the walker's and the player's vehicle controls each
// physics step, whoever set them: keys, pedals, a gamepad or the autopilot). Recorded controls are
// rounded to the levels a replay reproduces, so the recorded run drives on exactly what is stored. While
// recording, a background scene load takes a fixed number of builder steps a frame. One recorder at a
// time. A run is recorded up to MostFrames; past that, the recording holds the run as it stood there.
class RunRecorder {
  public:
    RunRecorder() = default;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;
    ~RunRecorder();

    // Call in the same gap between frames as the level start through scenes::play (before or after
    // it): the save as it stands, the seed (the random numbers are reseeded with it) and the clocks are
    // kept, and the next frame is the recording's first. Fails, in one line, when the level file cannot
    // be read.
    [[nodiscard]] std::string Start(engine::Runtime& runtime, const RunStart& start, double frameSeconds);
    // The runtime calls these at the start and the end of every frame once Start has run; front ends
    // need not.
    void BeforeFrame();
    void AfterFrame();
    // The run as recorded so far, with the state it is in now, between frames: a completed level's best
    // run is kept this way while recording goes on.
    Replay SoFar() const;
    // The same, and stops recording; background loads go back to their real-time budget.
    Replay Finish();
    // When this recording is of career level `level` from its start: the run so far is written to `path`
    // as the frame under way ends (or when recording stops first), before anything between frames acts,
    // so a completed level's best run can be replayed. False, and nothing written, for another recording.
    bool KeepAtFrameEnd(int level, std::filesystem::path path);
    bool Recording() const { return runtime_ != nullptr; }

    // The recorder of the run being played, or null.
    static RunRecorder* Current();

  private:
    void Observe();
    void StopObserving();
    void NoteClick(const engine::GameObject& clicked);
    void WriteKept();

    engine::Runtime* runtime_ = nullptr;
    Replay replay_;
    uint32_t frame_ = 0;
    uint32_t driveStep_ = 0;
    uint32_t walkStep_ = 0;
    DriveLevels driving_;
    WalkLevels walking_;
    std::optional<std::filesystem::path> kept_;
    std::optional<Replay> full_;  // the run at MostFrames, once it got there
};

}  // namespace scenes::replays
