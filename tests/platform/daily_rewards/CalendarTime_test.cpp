/*
 * Holds the calendar's time arithmetic, formatting and parsing to tables of exact results.
 * Differences and sums stop at the limits of the type, spans print as hours, minutes and seconds,
 * and text reads as a time only when the whole of it is an in-range number. The three parts are
 * tested alone, with no clock or runtime.
 */
#include "platform/daily_rewards/CalendarTime.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace platform::daily_rewards {
namespace {

constexpr UnixSeconds Highest = std::numeric_limits<UnixSeconds>::max();

TEST(CalendarTimeTest, DifferencesAndSumsHoldAtTheLimitsInsteadOfOverflowing) {
    struct Case {
        UnixSeconds from, to, difference;
    };
    // From -5 to Highest the true difference is Highest + 5, which does not fit, so Highest is
    // expected.
    const Case cases[] = {
        {100, 250, 150},
        {250, 100, -150},
        {NeverClaimed, 1'700'000'000, Highest},
        {1'700'000'000, NeverClaimed, NeverClaimed},
        {NeverClaimed, NeverClaimed, 0},
        {-5, Highest, Highest},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SecondsBetween(c.from, c.to), c.difference) << c.from << " to " << c.to;
    EXPECT_EQ(AddSeconds(Highest - 10, 60), Highest);
    EXPECT_EQ(AddSeconds(NeverClaimed, -1), NeverClaimed);
    EXPECT_EQ(AddSeconds(NeverClaimed, SecondsPerDay), NeverClaimed + SecondsPerDay);
}

TEST(CalendarTimeTest, SpansReadAsHoursMinutesAndSeconds) {
    struct Case {
        UnixSeconds span;
        const char* text;
    };
    // Hours run on past a day: 360'061 seconds are 100 hours, 1 minute and 1 second. A negative
    // span reads as zero.
    const Case cases[] = {
        {0, "00:00:00"},
        {59, "00:00:59"},
        {SecondsPerDay - 1, "23:59:59"},
        {SecondsPerDay, "24:00:00"},
        {-30, "00:00:00"},
        {360'000 + 61, "100:01:01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDuration(c.span), c.text) << c.span;
}

TEST(CalendarTimeTest, OnlyWholeDecimalNumbersInRangeReadAsTimes) {
    struct Case {
        const char* text;
        std::optional<UnixSeconds> time;
    };
    // The twenty nines are all digits but exceed 64 bits, so they give no value rather than a
    // clamped one.
    const Case cases[] = {
        {"1700000000", 1'700'000'000},
        {"-12", -12},
        {"", std::nullopt},
        {" 17", std::nullopt},
        {"17 ", std::nullopt},
        {"+17", std::nullopt},
        {"1.5", std::nullopt},
        {"yesterday", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseUnixSeconds(c.text), c.time) << '"' << c.text << '"';
}

}  // namespace
}  // namespace platform::daily_rewards
