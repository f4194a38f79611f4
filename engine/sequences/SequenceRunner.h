#pragma once

#include <cstdint>
#include <vector>

#include "engine/objects/Object.h"
#include "engine/sequences/Sequence.h"

namespace engine {

class GameObject;

using SequenceId = uint64_t;

// Runs the timed sequences of the current runtime. A sequence runs at once up to its first wait, then
// once per frame whenever its wait is over. It ends when its owner object is hidden or destroyed.
class SequenceRunner {
  public:
    SequenceRunner() = default;
    SequenceRunner(const SequenceRunner&) = delete;
    ~SequenceRunner();

    SequenceId Start(Sequence sequence, const GameObject& owner, ObjectId starter);
    void Stop(SequenceId id);
    void StopAllStartedBy(ObjectId starter);
    void StopAllOwnedBy(ObjectId owner);
    bool IsRunning(SequenceId id) const;
    size_t RunningCount() const;

    // The frame's sequence phase.
    void Tick();

  private:
    struct Task {
        SequenceId id;
        ObjectId owner;
        ObjectId starter;
        Sequence::Handle root;
        Sequence::Handle current;
        long long startedFrame;  // a sequence first resumes in the frame after the one it started in
        bool dead = false;
    };

    void Advance(Task& task);
    bool IsDue(const Task& task) const;
    static void DestroyChain(Task& task);
    void Compact();

    std::vector<Task> tasks_;
    SequenceId nextId_ = 1;
    int depth_ = 0;  // re-entrant starts while a sequence runs
};

}  // namespace engine
