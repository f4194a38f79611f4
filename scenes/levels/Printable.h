#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace scenes::levels {

// Text from a file made safe for one line of a terminal or log: control characters (newlines, escape
// sequences, C1 controls) and bytes that are not UTF-8 are written as \n, \t or \xNN, so a file cannot
// break the line or forge another.
std::string Printable(std::string_view text);

// Quoted text cut to a readable length (whole characters, "..." where it was cut), then made printable.
std::string Excerpt(std::string_view text, size_t longest = 40);

}  // namespace scenes::levels
