/*
 * Drives coroutines as tasks, each holding the root frame and the innermost one now running. Start
 * and Tick both go through Advance, which resumes frames until one waits on something other than a
 * child, or the task ends. Stopping only marks a task dead; Compact later removes it and destroys
 * its frames. The depth counter holds Compact back while a coroutine is on the stack, since a
 * frame must not be destroyed while it runs.
 */
#include "engine/sequences/SequenceRunner.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace detail {
double GameTimeNow() {
    return Time::GameTime();
}
double RealTimeNow() {
    return Time::RealtimeSinceStartup();
}
}  // namespace detail

SequenceRunner::~SequenceRunner() {
    for (Task& task : tasks_)
        DestroyChain(task);
}

// Returns 0 for an empty sequence; real ids begin at 1. The returned id may belong to a sequence
// that has already finished, if it never had to wait.
SequenceId SequenceRunner::Start(Sequence sequence, const GameObject& owner, ObjectId starter) {
    Sequence::Handle handle = sequence.Release();
    if (!handle)
        return 0;
    SequenceId id = nextId_++;
    tasks_.push_back(Task{id, owner.Id(), starter, handle, handle, Time::FrameCount()});
    // Run to the first wait now, as the caller expects the sequence's first steps to have happened.
    size_t index = tasks_.size() - 1;
    // Advance works on a copy, because the running sequence may start others and reallocate the
    // vector under a reference.
    Task task = tasks_[index];
    ++depth_;
    Advance(task);
    --depth_;
    // Advance may have started more sequences, moving the vector; find the task again by id.
    for (Task& stored : tasks_) {
        if (stored.id == id) {
            stored.current = task.current;
            // Either side may have ended the task: a Stop marks the stored entry, while finishing
            // or failing marks the copy.
            stored.dead = stored.dead || task.dead;
            break;
        }
    }
    if (depth_ == 0)
        Compact();
    return id;
}

void SequenceRunner::Advance(Task& task) {
    while (!task.dead && task.current) {
        Sequence::Handle running = task.current;
        running.resume();
        // The sequence itself may have stopped its own task.
        for (const Task& stored : tasks_) {
            if (stored.id == task.id && stored.dead)
                task.dead = true;
        }
        if (running.done()) {
            // An error ends the whole task and is not rethrown into the awaiting sequence. The
            // current handle stays on the failed frame, so DestroyChain can walk up from there.
            if (running.promise().error) {
                try {
                    std::rethrow_exception(running.promise().error);
                } catch (const std::exception& error) {
                    Log::Error(std::string("timed sequence failed: ") + error.what());
                } catch (...) {
                    Log::Error("timed sequence failed");
                }
                task.dead = true;
                return;
            }
            Sequence::Handle parent = running.promise().parent;
            if (!parent) {
                task.dead = true;  // the root finished; Compact destroys it
                return;
            }
            // The parent handle was read beforehand, as the promise dies with its frame. The
            // parent's link to the child is cleared because it now dangles.
            running.destroy();
            parent.promise().child = {};
            parent.promise().wait = {};
            task.current = parent;
            continue;  // the awaiting sequence goes on in the same frame
        }
        // The frame has just awaited another sequence, so that one becomes current and takes its
        // first step at once, without losing a frame.
        if (running.promise().wait.kind == SequenceWait::Kind::Child) {
            task.current = running.promise().child;
            continue;
        }
        return;
    }
}

bool SequenceRunner::IsDue(const Task& task) const {
    const SequenceWait& wait = task.current.promise().wait;
    switch (wait.kind) {
        case SequenceWait::Kind::NextFrame:
            return true;
        case SequenceWait::Kind::GameSeconds:
            return Time::GameTime() >= wait.until;
        case SequenceWait::Kind::RealSeconds:
            return Time::RealtimeSinceStartup() >= wait.until;
        case SequenceWait::Kind::Until:
            return !wait.condition || wait.condition();
        case SequenceWait::Kind::Child:
            // Advance moves on to the child before it returns, so a live task rests on the
            // innermost frame and not on one that waits for a child.
            return false;
    }
    return false;
}

void SequenceRunner::Tick() {
    size_t count = tasks_.size();  // sequences started during this phase wait for the next frame
    ++depth_;
    // Indexes stay valid across Advance: nested starts only append, and nothing is removed while
    // the depth is above 0.
    for (size_t i = 0; i < count && i < tasks_.size(); ++i) {
        if (tasks_[i].dead)
            continue;
        auto* owner = static_cast<GameObject*>(ObjectTable::Find(tasks_[i].owner));
        // Hiding the owner ends the sequence for good; showing it again does not resume it.
        if (owner == nullptr || !owner->activeInHierarchy()) {
            tasks_[i].dead = true;
            continue;
        }
        // A sequence started earlier in this frame has already run to its first wait. Started in
        // frame 10, it is first looked at in frame 11, even if its wait is already over.
        if (tasks_[i].startedFrame == Time::FrameCount() || !IsDue(tasks_[i]))
            continue;
        Task task = tasks_[i];
        Advance(task);
        for (Task& stored : tasks_) {
            if (stored.id == task.id) {
                stored.current = task.current;
                stored.dead = stored.dead || task.dead;
                break;
            }
        }
    }
    --depth_;
    Compact();
}

// IsRunning turns false at once, but locals of the sequence are destroyed only when Compact runs,
// which is later if any sequence is executing.
void SequenceRunner::Stop(SequenceId id) {
    for (Task& task : tasks_) {
        if (task.id == id)
            task.dead = true;
    }
    if (depth_ == 0)
        Compact();
}

void SequenceRunner::StopAllStartedBy(ObjectId starter) {
    for (Task& task : tasks_) {
        if (task.starter == starter)
            task.dead = true;
    }
    if (depth_ == 0)
        Compact();
}

void SequenceRunner::StopAllOwnedBy(ObjectId owner) {
    for (Task& task : tasks_) {
        if (task.owner == owner)
            task.dead = true;
    }
    if (depth_ == 0)
        Compact();
}

bool SequenceRunner::IsRunning(SequenceId id) const {
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [&](const Task& task) { return task.id == id && !task.dead; });
}

size_t SequenceRunner::RunningCount() const {
    return std::count_if(tasks_.begin(), tasks_.end(), [](const Task& task) { return !task.dead; });
}

void SequenceRunner::DestroyChain(Task& task) {
    // Innermost first: each nested sequence is its own coroutine frame.
    Sequence::Handle handle = task.current;
    // Walks up through the parent links and leaves the root to the step below, so the root is
    // destroyed exactly once, also when it is itself the current frame.
    while (handle && handle != task.root) {
        Sequence::Handle parent = handle.promise().parent;
        handle.destroy();
        handle = parent;
    }
    if (task.root)
        task.root.destroy();
    task.root = {};
    task.current = {};
}

void SequenceRunner::Compact() {
    std::vector<Task> dead;
    // Stable, so the remaining tasks keep running in the order they were started.
    auto firstDead =
        std::stable_partition(tasks_.begin(), tasks_.end(), [](const Task& task) { return !task.dead; });
    dead.assign(firstDead, tasks_.end());
    // The dead tasks leave the list before their frames are destroyed, so a destructor that calls
    // back into the runner no longer finds them there.
    tasks_.erase(firstDead, tasks_.end());
    // Destroying a frame runs destructors of its locals, which may start or stop sequences.
    for (Task& task : dead)
        DestroyChain(task);
}

}  // namespace engine
