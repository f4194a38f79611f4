#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace driver {

// A command that cannot run as written; its message is what the script author reads in the error object.
class CommandError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Blank lines and lines whose first non-blank character is '#' are not commands.
bool IsSkippedLine(std::string_view line);

// The words of a line, split at blanks. A word in double quotes may hold blanks ("Main Camera") or be
// empty; inside quotes \" and \\ stand for " and \. Throws CommandError for an unterminated quote.
std::vector<std::string> SplitWords(std::string_view line);

// Script text as an error message shows it: control characters escaped (\0, \n, \x1b), so nothing
// after a NUL is lost and no line break or terminal control reaches the reader, and a word longer than
// a readable length cut with "…" and its length.
std::string Shown(std::string_view word);
// Shown, in double quotes, with the quotes and backslashes inside escaped.
std::string Quoted(std::string_view word);

// The whole word as a 32-bit integer: no sign other than '-', no fraction, no trailing characters.
// `what` names the argument in the error ("N", "VALUE").
int ParseInteger(std::string_view word, std::string_view what);
// The whole word as a finite decimal number; NaN, infinities and out-of-range values are refused.
double ParseNumber(std::string_view word, std::string_view what);

}  // namespace driver
