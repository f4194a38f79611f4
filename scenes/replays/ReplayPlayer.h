#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "scenes/replays/Replay.h"

namespace engine {
class Runtime;
}

namespace scenes::replays {

class ReplayPlayer;

struct [[nodiscard]] ReplayOpenResult {
    std::unique_ptr<ReplayPlayer> player;
    std::string problem;  // one line: the file cannot be used (damaged, truncated, unknown version)
    bool ok() const { return player != nullptr; }
};

struct ReplayVerdict {
    bool matched = false;
    uint64_t recordedHash = 0;
    uint64_t replayedHash = 0;
    std::string line;  // what to print
};

// Plays a recorded run back into a runtime: the recorded save, seed and clocks, the same level start,
// then each frame's recorded inputs before the frame and the recorded controls each physics step. The
// runtime must step frames of header().frameSeconds; pausing (no frames) and speeding up (more frames
// per shown frame) are the front end's. Background scene loads take the recording's fixed number of
// builder steps a frame. One player at a time.
class ReplayPlayer {
  public:
    explicit ReplayPlayer(Replay replay);
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;
    ~ReplayPlayer();

    static ReplayOpenResult Open(const std::filesystem::path& path);

    // One line when the run cannot match here whatever happens: made by other physics, with another
    // fixed step, or on a level file that has changed since. Such a run is not played as if it could.
    std::optional<std::string> OutOfDate() const;

    // Into a runtime with the build list registered and no level running: replaces everything in its
    // store with the recorded save (give it a store of its own, not the player's save), reseeds, sets
    // the clocks and starts the level. Fails, in one line, when the level file cannot be read.
    [[nodiscard]] std::string Start(engine::Runtime& runtime);
    // The runtime calls this at the start of every frame once Start has run; front ends need not.
    void BeforeFrame();
    // Every recorded frame has been stepped: the state can be judged.
    bool Done() const;
    uint32_t FramesPlayed() const { return frame_; }
    ReplayVerdict Verdict() const;

    const Replay& replay() const { return replay_; }
    static ReplayPlayer* Current();

  private:
    void Apply(const ReplayEvent& event);
    void Observe();
    void StopObserving();

    Replay replay_;
    engine::Runtime* runtime_ = nullptr;
    uint32_t frame_ = 0;
    size_t nextEvent_ = 0;
    uint32_t driveStep_ = 0;
    size_t nextDrive_ = 0;
    DriveLevels driving_;
    uint32_t walkStep_ = 0;
    size_t nextWalk_ = 0;
    WalkLevels walking_;
    int missedEvents_ = 0;  // recorded inputs whose object was not there to take them
};

}  // namespace scenes::replays
