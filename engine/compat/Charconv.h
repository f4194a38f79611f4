#pragma once

#include <charconv>

// libc++ 13 converts only integers in <charconv>. Where the library lacks the floating-point
// conversions, engine::compat gives ours, with the standard's results: the shortest text that reads
// back as the same value (the closer one on a tie in length, fixed before scientific), and the
// standard's grammar when reading (no leading '+' or blank, "inf" and "nan" taken, range errors
// reported).
namespace engine::compat {

namespace detail {
std::to_chars_result FloatingToChars(char* first, char* last, double value);
std::to_chars_result FloatingToChars(char* first, char* last, float value);
std::from_chars_result FloatingFromChars(const char* first, const char* last, double& value);
}  // namespace detail

using std::from_chars;
using std::to_chars;

#if !defined(__cpp_lib_to_chars)
inline std::to_chars_result to_chars(char* first, char* last, double value) {
    return detail::FloatingToChars(first, last, value);
}
inline std::to_chars_result to_chars(char* first, char* last, float value) {
    return detail::FloatingToChars(first, last, value);
}
inline std::from_chars_result from_chars(const char* first, const char* last, double& value) {
    return detail::FloatingFromChars(first, last, value);
}
#endif

}  // namespace engine::compat
