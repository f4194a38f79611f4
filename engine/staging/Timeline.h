#pragma once

#include <string>
#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"
#include "engine/staging/KeyframePath.h"

namespace engine {

// Plays a staged scene in game time, so it pauses with the game: each track moves its object along a
// keyframed path (world pose), and each signal calls a named operation when its moment comes. Starts
// from the beginning each time its object is shown and holds the last poses when it ends.
//
// A track without keys, or whose object is gone, is skipped with one error-log line per play; the rest
// of the timeline plays on.
class Timeline : public Behaviour {
  public:
    struct Track {
        Ref<GameObject> target;
        KeyframePath path;
    };
    struct Signal {
        double at = 0;
        Ref<Behaviour> target;
        std::string operation;
    };

    std::vector<Track> tracks;
    std::vector<Signal> signals;  // in time order
    double length = 0;            // seconds; at least as long as its longest track and last signal

    void OnEnable() override;
    void Update() override;

    void Play();
    bool IsPlaying() const { return playing_; }
    double time() const { return time_; }
    double Duration() const;

  private:
    void Apply();
    void FireSignalsDue();
    void Skip(size_t track, const std::string& reason);

    double time_ = 0;
    size_t nextSignal_ = 0;
    bool playing_ = false;
    std::vector<bool> skipped_;  // per track, this play
};

}  // namespace engine
