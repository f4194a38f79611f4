#pragma once

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/compat/Coroutine.h"

namespace engine {

// What a suspended timed sequence waits for.
struct SequenceWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until, Child };
    Kind kind = Kind::NextFrame;
    double until = 0.0;               // game or real time at which it may resume
    std::function<bool()> condition;  // Kind::Until
};

// A timed sequence: a C++20 coroutine that belongs to the object that started it. A function that
// returns one does not run it; the caller hands it to StartCoroutine (or co_awaits it from another
// sequence, which then resumes when the inner one ends).
class Sequence {
  public:
    struct promise_type {
        SequenceWait wait;
        compat::coroutine_handle<promise_type> parent;  // sequence that co_awaits this one
        compat::coroutine_handle<promise_type> child;   // sequence this one co_awaits
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        compat::suspend_always initial_suspend() noexcept { return {}; }
        compat::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = compat::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // co_await on a sequence runs it nested inside the awaiting one.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle awaiting) noexcept {
            awaiting.promise().child = child;
            awaiting.promise().wait.kind = SequenceWait::Kind::Child;
            child.promise().parent = awaiting;
        }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

  private:
    void Destroy() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
// Sets the wait of the sequence being suspended; the runner decides when it resumes.
struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
double GameTimeNow();
double RealTimeNow();
}  // namespace detail

// One frame: resumes at the next frame's sequence phase, whatever the time scale.
inline detail::WaitAwaiter NextFrame() {
    return {{SequenceWait::Kind::NextFrame, 0.0, {}}};
}
// Seconds of scaled game time: stands still while the time scale is 0.
inline detail::WaitAwaiter WaitSeconds(double seconds) {
    return {{SequenceWait::Kind::GameSeconds, detail::GameTimeNow() + seconds, {}}};
}
// Seconds of real time, whatever the time scale.
inline detail::WaitAwaiter WaitRealSeconds(double seconds) {
    return {{SequenceWait::Kind::RealSeconds, detail::RealTimeNow() + seconds, {}}};
}
// Checked once per frame. The condition may capture only what needs no destructor (pointers, numbers):
// GCC 12 destroys a temporary of a co_await expression twice, so a captured owner (a shared_ptr, a
// string) would be released twice. Keep owners as locals of the sequence and capture a pointer to them.
template <class Condition>
detail::WaitAwaiter WaitUntil(Condition condition) {
    static_assert(std::is_trivially_destructible_v<Condition>,
                  "WaitUntil: capture pointers or numbers, not owners (see the comment above)");
    return {{SequenceWait::Kind::Until, 0.0, std::function<bool()>(std::move(condition))}};
}

}  // namespace engine
