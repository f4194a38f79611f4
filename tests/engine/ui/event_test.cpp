/*
 * Tests Event on its own, without an engine: ids returned by AddListener, removal by id, and
 * changes to the listener list made by listeners while Invoke is running.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Event.h"

using engine::Event;

TEST(EventTest, RemoveListenerTakesOnlyThatListenerAndReportsUnknownIds) {
    Event<int> event;
    std::string calls;
    auto first = event.AddListener([&](int n) { calls += "a" + std::to_string(n); });
    event.AddListener([&](int n) { calls += "b" + std::to_string(n); });

    // The id is good for one removal; a second try, like an id that was not handed out, returns
    // false and leaves the other listener alone.
    EXPECT_TRUE(event.RemoveListener(first));
    EXPECT_FALSE(event.RemoveListener(first));
    EXPECT_FALSE(event.RemoveListener(999));
    event.Invoke(1);
    EXPECT_EQ(calls, "b1");
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(EventTest, ListenerRemovedWhileTheEventRunsIsNotCalledAgain) {
    Event<> event;
    int later = 0;
    Event<>::ListenerId second = 0;
    // Captures second by reference, since its id is assigned only on the next line.
    event.AddListener([&] { event.RemoveListener(second); });
    second = event.AddListener([&] { ++later; });
    event.AddListener([&] { event.AddListener([&] { ++later; }); });

    event.Invoke();
    EXPECT_EQ(later, 0);  // removed before its turn; the one added during the call waits for the next
    // Runs the listener added by the first call and adds another that has to wait, so later
    // becomes 1, not 2.
    event.Invoke();
    EXPECT_EQ(later, 1);
}
