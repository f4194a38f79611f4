/*
 * Runs a counting coroutine through the engine's coroutine aliases and checks the values it hands
 * out. The body already runs to its first co_yield during the call that creates it, so the test
 * reads the promise's value before each resume and stops once the handle reports done.
 */
#include "engine/compat/Coroutine.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using engine::compat::coroutine_handle;
using engine::compat::suspend_always;
using engine::compat::suspend_never;

// The smallest coroutine type: starts at once, hands out each value and waits to be resumed.
struct Counter {
    struct promise_type {
        int value = 0;
        Counter get_return_object() { return Counter{coroutine_handle<promise_type>::from_promise(*this)}; }
        suspend_never initial_suspend() noexcept { return {}; }
        // Staying suspended at the end keeps the frame alive. Otherwise it would free itself, and
        // the later done() and destroy() would touch freed memory.
        suspend_always final_suspend() noexcept { return {}; }
        suspend_always yield_value(int next) {
            value = next;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    explicit Counter(coroutine_handle<promise_type> handle) : handle(handle) {}
    // The moved-from counter is left with an empty handle, so only one of the two destroys the
    // frame.
    Counter(Counter&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    ~Counter() {
        if (handle)
            handle.destroy();
    }
    coroutine_handle<promise_type> handle;
};

Counter CountTo(int last) {
    for (int i = 1; i <= last; ++i)
        co_yield i;
}

TEST(CoroutineTest, SuspendsAndResumesThroughTheAliases) {
    Counter counter = CountTo(3);
    std::vector<int> seen;
    while (!counter.handle.done()) {
        seen.push_back(counter.handle.promise().value);
        counter.handle.resume();
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

}  // namespace
