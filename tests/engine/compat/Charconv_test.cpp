/*
 * Checks the number conversions in both directions: the shortest text that reads back, the grammar
 * accepted, and the errors reported. Tables pin down chosen cases through the public functions,
 * while the sampled test at the end calls the detail functions directly, so they are exercised
 * even where the standard library has its own.
 */
#include "engine/compat/Charconv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using engine::compat::from_chars;
using engine::compat::to_chars;
namespace detail = engine::compat::detail;

// Uses the returned end pointer for the length, since to_chars writes no terminating zero.
template <class T>
std::string Text(T value) {
    char text[64];
    const auto written = to_chars(text, text + sizeof text, value);
    EXPECT_EQ(written.ec, std::errc{});
    return std::string(text, written.ptr);
}

TEST(CharconvTest, WritesTheShortestTextThatReadsBack) {
    const struct {
        double value;
        const char* text;
    } doubles[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {0.3, "0.3"},
        {100, "100"},
        {1234567, "1234567"},
        {1.0 / 3, "0.3333333333333333"},
        {0.001, "0.001"},
        {0.0001, "1e-04"},  // shorter than 0.0001
        {1e21, "1e+21"},
        {123456789012345680000.0, "123456789012345683968"},  // as long as 1.2345678901234568e+20
        {9.5367431640625e-07, "9.5367431640625e-07"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& row : doubles)
        EXPECT_EQ(Text(row.value), row.text);

    const struct {
        float value;
        const char* text;
    } floats[] = {
        {0.3f, "0.3"},
        {0.1f, "0.1"},
        {16777216.f, "16777216"},
        {1e-45f, "1e-45"},
        {3.4028235e38f, "3.4028235e+38"},
    };
    for (const auto& row : floats)
        EXPECT_EQ(Text(row.value), row.text);
}

TEST(CharconvTest, RefusesABufferTooSmall) {
    char text[4];
    // "0.125" needs five characters and four are given; the error must come with a pointer to the
    // buffer's end.
    const auto written = to_chars(text, text + sizeof text, 0.125);
    EXPECT_EQ(written.ec, std::errc::value_too_large);
    EXPECT_EQ(written.ptr, text + sizeof text);
}

TEST(CharconvTest, ReadsTheStandardGrammar) {
    // A value no row expects as a result, so the rows that fail can show that the output was left
    // alone.
    const double untouched = 42;
    const struct {
        const char* text;
        size_t used;
        std::errc error;
        double value;
    } rows[] = {
        {"1.5e3x", 5, std::errc{}, 1500},
        {".5", 2, std::errc{}, 0.5},
        {"5.", 2, std::errc{}, 5},
        {"-0", 2, std::errc{}, -0.0},
        {"1e", 1, std::errc{}, 1},  // an exponent without digits is not taken
        {"1e+", 1, std::errc{}, 1},
        {"0x10", 1, std::errc{}, 0},  // no hexadecimal in the general format
        {"4e-320", 6, std::errc{}, 4e-320},
        {"-Infinity", 9, std::errc{}, -std::numeric_limits<double>::infinity()},
        {"inf", 3, std::errc{}, std::numeric_limits<double>::infinity()},
        {"+1", 0, std::errc::invalid_argument, untouched},
        {" 1", 0, std::errc::invalid_argument, untouched},
        {".", 0, std::errc::invalid_argument, untouched},
        {"-", 0, std::errc::invalid_argument, untouched},
        {"", 0, std::errc::invalid_argument, untouched},
        {"1e400", 5, std::errc::result_out_of_range, untouched},
        {"-1e400", 6, std::errc::result_out_of_range, untouched},
        {"1e-400", 6, std::errc::result_out_of_range, untouched},
        {"0e999", 5, std::errc{}, 0},
    };
    for (const auto& row : rows) {
        double value = untouched;
        const char* end = row.text + std::strlen(row.text);
        const auto read = from_chars(row.text, end, value);
        EXPECT_EQ(read.ptr - row.text, static_cast<std::ptrdiff_t>(row.used)) << row.text;
        EXPECT_EQ(read.ec, row.error) << row.text;
        EXPECT_EQ(value, row.value) << row.text;
        // Needed besides the equality above, because -0.0 and 0.0 compare equal.
        EXPECT_EQ(std::signbit(value), std::signbit(row.value)) << row.text;
    }
    for (const char* text : {"nan", "nan(x_1)", "NaN("}) {
        double value = 0;
        const auto read = from_chars(text, text + std::strlen(text), value);
        // A complete bracketed suffix is consumed, all 8 characters of it; without the closing
        // bracket only the three letters are taken.
        EXPECT_EQ(read.ptr - text, std::string_view(text) == "nan(x_1)" ? 8 : 3) << text;
        EXPECT_TRUE(std::isnan(value)) << text;
    }
}

// Every power of two (where the values that read back are lopsided) and a spread of random bit patterns.
template <class T, class Bits>
std::vector<T> Samples() {
    std::vector<T> values;
    // Starts at the smallest subnormal: for double, -1021 - 53 = -1074, and for float, -125 - 24 =
    // -149.
    for (int exponent = std::numeric_limits<T>::min_exponent - std::numeric_limits<T>::digits;
         exponent < std::numeric_limits<T>::max_exponent; ++exponent)
        values.push_back(std::ldexp(T{1}, exponent));
    // A fixed seed gives the same samples on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    while (values.size() < 6000) {
        Bits bits = static_cast<Bits>(random());
        T value;
        std::memcpy(&value, &bits, sizeof value);
        // Random bits can also form infinities and NaNs; these are dropped, as a NaN would never
        // equal itself in the comparison.
        if (std::isfinite(value))
            values.push_back(value);
    }
    return values;
}

// Our own conversions, checked against the library's where it has them and by reading back everywhere.
template <class T, class Bits>
void ExpectOursAgree() {
    for (T value : Samples<T, Bits>()) {
        char ours[64];
        const auto written = detail::FloatingToChars(ours, ours + sizeof ours, value);
        const std::string text(ours, written.ptr);
        // Text is read as a double even for float samples, and narrowing it must give the float
        // back.
        double read = 0;
        const auto parsed = detail::FloatingFromChars(text.data(), text.data() + text.size(), read);
        ASSERT_EQ(parsed.ptr, text.data() + text.size()) << text;
        ASSERT_EQ(static_cast<T>(read), value) << text;
#if defined(__cpp_lib_to_chars)
        // Compiled only where the standard library converts floating-point numbers itself;
        // elsewhere reading back is the whole check.
        char theirs[64];
        const auto expected = std::to_chars(theirs, theirs + sizeof theirs, value);
        ASSERT_EQ(text, std::string(theirs, expected.ptr));
        double theirRead = 0;
        std::from_chars(text.data(), text.data() + text.size(), theirRead);
        ASSERT_EQ(read, theirRead) << text;
#endif
    }
}

TEST(CharconvTest, OurConversionsMatchTheLibrarys) {
    ExpectOursAgree<double, uint64_t>();
    ExpectOursAgree<float, uint32_t>();
}

}  // namespace
