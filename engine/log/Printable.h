#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Outside text (a file, a script line) made safe for one line of a terminal or log: control characters
// (newlines, escape sequences, C1 controls) and bytes that are not UTF-8 are written as \n, \t or \xNN, so a
// file cannot break the line or forge another.
std::string Printable(std::string_view text);

// At most `longest` bytes of text, backed up to the start of a UTF-8 character so none is cut in half.
std::string_view CutAtCharacter(std::string_view text, size_t longest);

// Quoted text cut to a readable length (whole characters, "..." where it was cut), then made printable.
std::string Excerpt(std::string_view text, size_t longest = 40);

}  // namespace engine
