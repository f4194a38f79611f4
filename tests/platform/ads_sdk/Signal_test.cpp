/*
 * Checks that handlers can remove themselves, remove others and add new ones while a signal is
 * being emitted.
 */
#include "platform/ads_sdk/Signal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::ads {
namespace {

using ::testing::ElementsAre;

TEST(SignalTest, HandlersMayChangeTheListWhileItIsEmitted) {
    Signal<int> signal;
    std::vector<std::string> heard;
    SubscriptionId second = 0;
    SubscriptionId first = signal.Add([&](int value) {
        heard.push_back("first " + std::to_string(value));
        signal.Remove(first);
        signal.Remove(second);
        signal.Add([&](int later) { heard.push_back("added " + std::to_string(later)); });
    });
    second = signal.Add([&](int) { heard.push_back("second"); });

    // The first handler removes the second before its turn, so that one stays silent, and the
    // handler it adds is not called until the next Emit.
    signal.Emit(1);
    signal.Emit(2);
    EXPECT_THAT(heard, ElementsAre("first 1", "added 2"));
}

}  // namespace
}  // namespace platform::ads
