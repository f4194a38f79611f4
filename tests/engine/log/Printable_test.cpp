/*
 * Checks that text made printable shows control characters and invalid UTF-8 as escapes, and that
 * an excerpt never splits a character.
 */
#include "engine/log/Printable.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Printable, EscapesControlsAndBrokenBytesButKeepsText) {
    // One literal below is split before "2J" because the hex escape would otherwise take the 2 as
    // another digit.
    const struct {
        std::string raw, shown;
    } cases[] = {
        {"Ramp \xc3\xa9t\xc3\xa9 \xe2\x9c\x93", "Ramp \xc3\xa9t\xc3\xa9 \xe2\x9c\x93"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"\x1b[31m\x7f", "\\x1b[31m\\x7f"},
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},                                         // a C1 control sequence introducer
        {"\xff\xc3(\xed\xa0\x80", "\\xff\\xc3(\\xed\\xa0\\x80"},  // stray, truncated, surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(Printable(c.raw), c.shown);
}

TEST(Printable, ExcerptCutsOnACharacterBoundary) {
    EXPECT_EQ(Excerpt("short"), "short");
    EXPECT_EQ(Excerpt(std::string(50, 'k'), 10), "kkkkkkkkkk...");
    // The two bytes of the accented letter are the 10th and 11th, so a cut at 10 falls back to 9.
    EXPECT_EQ(Excerpt("abcdefghi\xc3\xa9xyz", 10), "abcdefghi...");
}

}  // namespace
}  // namespace engine
