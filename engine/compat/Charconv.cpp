#include "engine/compat/Charconv.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace engine::compat::detail {
namespace {

// value = d.ddd x 10^exponent, with `digits` holding d, d, d, d.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

template <class T>
T ReadBack(const char* text);
template <>
double ReadBack<double>(const char* text) {
    return std::strtod(text, nullptr);
}
template <>
float ReadBack<float>(const char* text) {
    return std::strtof(text, nullptr);
}

// The decimal with `precision` digits after the first that is nearest to the value.
Decimal Nearest(double value, int precision) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", precision, value);
    Decimal decimal;
    const char* at = text;
    for (; *at != 'e'; ++at)
        if (*at != '.')
            decimal.digits += *at;
    decimal.exponent = std::atoi(at + 1);
    return decimal;
}

std::string Scientific(const Decimal& decimal) {
    std::string text = decimal.digits.substr(0, 1);
    if (decimal.digits.size() > 1)
        text += "." + decimal.digits.substr(1);
    const int exponent = std::abs(decimal.exponent);
    text += decimal.exponent < 0 ? "e-" : "e+";
    text += (exponent < 10 ? "0" : "") + std::to_string(exponent);
    return text;
}

template <class T>
bool ReadsBack(const Decimal& decimal, T value) {
    return ReadBack<T>(Scientific(decimal).c_str()) == value;
}

// The decimal one unit away in the last digit, with as many digits; empty digits when there is none.
Decimal Neighbour(Decimal decimal, int direction) {
    std::string& digits = decimal.digits;
    const char wrapFrom = direction > 0 ? '9' : '0';
    const char wrapTo = direction > 0 ? '0' : '9';
    size_t at = digits.size();
    while (at > 0 && digits[at - 1] == wrapFrom)
        digits[--at] = wrapTo;
    if (at == 0) {
        if (direction < 0)
            return {};
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++decimal.exponent;
        return decimal;
    }
    digits[at - 1] = static_cast<char>(digits[at - 1] + direction);
    if (digits[0] == '0')
        return {};
    return decimal;
}

// The fewest significant digits that read back as `value` (finite, not negative), nearest first.
template <class T>
Decimal Shortest(T value) {
    for (int precision = 0;; ++precision) {
        const Decimal nearest = Nearest(value, precision);
        if (ReadsBack(nearest, value))
            return nearest;
        // Beside a power of two the values that read back reach further on one side than on the
        // other, so a neighbour may read back where the nearest does not.
        for (int direction : {1, -1}) {
            const Decimal other = Neighbour(nearest, direction);
            if (!other.digits.empty() && ReadsBack(other, value))
                return other;
        }
    }
}

std::string Fixed(const Decimal& decimal, double value) {
    const int count = static_cast<int>(decimal.digits.size());
    if (decimal.exponent < 0)
        return "0." + std::string(-decimal.exponent - 1, '0') + decimal.digits;
    if (decimal.exponent + 1 >= count) {
        // As long as the shortest digits padded with zeros, and exact: the closer text of that length.
        char text[320];
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    return decimal.digits.substr(0, decimal.exponent + 1) + "." + decimal.digits.substr(decimal.exponent + 1);
}

template <class T>
std::string ShortestText(T value) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return "inf";
    const Decimal decimal = Shortest(value);
    std::string fixed = Fixed(decimal, value);
    std::string scientific = Scientific(decimal);
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

template <class T>
std::to_chars_result Write(char* first, char* last, T value) {
    const std::string text = (std::signbit(value) ? "-" : "") + ShortestText(std::fabs(value));
    if (static_cast<size_t>(last - first) < text.size())
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if ((text[i] | 0x20) != word[i])
            return false;
    return true;
}

// Length of the longest decimal number at the start of `text`: digits, a point, an exponent that is
// taken only when complete. Also the length of its significand.
struct NumberExtent {
    size_t length = 0;
    size_t significand = 0;
};

NumberExtent MatchNumber(std::string_view text) {
    size_t at = 0;
    size_t digits = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at)
        ++digits;
    if (at < text.size() && text[at] == '.')
        for (++at; at < text.size() && IsDigit(text[at]); ++at)
            ++digits;
    if (digits == 0)
        return {};
    const size_t significand = at;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        size_t end = exponent;
        while (end < text.size() && IsDigit(text[end]))
            ++end;
        if (end > exponent)
            at = end;
    }
    return {at, significand};
}

// "inf", "infinity" or "nan" with an optional "(chars)", in any case; 0 when it is none of them.
size_t MatchSpecial(std::string_view text) {
    if (StartsWithIgnoringCase(text, "infinity"))
        return 8;
    if (StartsWithIgnoringCase(text, "inf"))
        return 3;
    if (!StartsWithIgnoringCase(text, "nan"))
        return 0;
    if (text.size() < 4 || text[3] != '(')
        return 3;
    size_t end = 4;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
        ++end;
    return end < text.size() && text[end] == ')' ? end + 1 : 3;
}

}  // namespace

std::to_chars_result FloatingToChars(char* first, char* last, double value) {
    return Write(first, last, value);
}

std::to_chars_result FloatingToChars(char* first, char* last, float value) {
    return Write(first, last, value);
}

std::from_chars_result FloatingFromChars(const char* first, const char* last, double& value) {
    const std::string_view text(first, static_cast<size_t>(last - first));
    const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::string_view body = text.substr(sign);
    const NumberExtent number = MatchNumber(body);
    const size_t length = number.length > 0 ? number.length : MatchSpecial(body);
    if (length == 0)
        return {first, std::errc::invalid_argument};
    const char* end = first + sign + length;
    const double read = std::strtod(std::string(first, end).c_str(), nullptr);
    const std::string_view significand = body.substr(0, number.significand);
    const bool overflow = number.length > 0 && std::isinf(read);
    const bool underflow = read == 0 && significand.find_first_of("123456789") != std::string_view::npos;
    if (overflow || underflow)
        return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc{}};
}

}  // namespace engine::compat::detail
