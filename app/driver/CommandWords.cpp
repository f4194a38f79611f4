#include "app/driver/CommandWords.h"

#include <cmath>
#include <system_error>

#include "engine/compat/Charconv.h"
#include "engine/log/Printable.h"

namespace driver {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Reads a quoted word starting after its opening quote; returns the index after the closing quote.
size_t ReadQuoted(std::string_view line, size_t at, std::string& word) {
    while (at < line.size()) {
        char c = line[at++];
        if (c == '"')
            return at;
        if (c == '\\' && at < line.size() && (line[at] == '"' || line[at] == '\\'))
            c = line[at++];
        word += c;
    }
    throw CommandError("unterminated quote");
}

// Long enough for any real path or number, short enough for one line of a terminal.
constexpr size_t kShownBytes = 64;

// Script text in a reply: quotes and backslashes escaped inside quotes, then every control character
// written out, so a NUL or an escape sequence neither cuts nor forges the line.
std::string Escaped(std::string_view text, bool inQuotes) {
    if (!inQuotes)
        return engine::Printable(text);
    std::string quoted;
    for (char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return engine::Printable(quoted);
}

std::string LengthNote(std::string_view word) {
    return " (" + std::to_string(word.size()) + " bytes)";
}

}  // namespace

std::string Shown(std::string_view word) {
    std::string shown = Escaped(engine::CutAtCharacter(word, kShownBytes), false);
    return word.size() > kShownBytes ? shown + "…" + LengthNote(word) : shown;
}

std::string Quoted(std::string_view word) {
    std::string shown = "\"" + Escaped(engine::CutAtCharacter(word, kShownBytes), true);
    return word.size() > kShownBytes ? shown + "…\"" + LengthNote(word) : shown + "\"";
}

bool IsSkippedLine(std::string_view line) {
    for (char c : line) {
        if (!IsBlank(c))
            return c == '#';
    }
    return true;
}

std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    size_t at = 0;
    while (true) {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        if (at == line.size())
            return words;
        std::string word;
        // A quote opens only at the start of a word, so names like Bar"1 stay as written.
        if (line[at] == '"') {
            at = ReadQuoted(line, at + 1, word);
            if (at < line.size() && !IsBlank(line[at]))
                throw CommandError("a closing quote must end its word");
        } else {
            while (at < line.size() && !IsBlank(line[at]))
                word += line[at++];
        }
        words.push_back(std::move(word));
    }
}

int ParseInteger(std::string_view word, std::string_view what) {
    int value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error == std::errc::result_out_of_range)
        throw CommandError(std::string(what) + " is out of range: " + Quoted(word));
    if (error != std::errc() || end != word.data() + word.size() || word.empty())
        throw CommandError(std::string(what) + " is not a whole number: " + Quoted(word));
    return value;
}

double ParseNumber(std::string_view word, std::string_view what) {
    double value = 0;
    auto [end, error] = engine::compat::from_chars(word.data(), word.data() + word.size(), value);
    if (error == std::errc::result_out_of_range)
        throw CommandError(std::string(what) + " is out of range: " + Quoted(word));
    if (error != std::errc() || end != word.data() + word.size() || word.empty())
        throw CommandError(std::string(what) + " is not a number: " + Quoted(word));
    if (!std::isfinite(value))
        throw CommandError(std::string(what) + " must be a finite number: " + Quoted(word));
    return value;
}

}  // namespace driver
