#include "app/driver/CommandWords.h"

#include <charconv>
#include <cmath>
#include <system_error>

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

std::string Quoted(std::string_view word) {
    return "\"" + std::string(word) + "\"";
}

}  // namespace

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
    auto [end, error] =
        std::from_chars(word.data(), word.data() + word.size(), value, std::chars_format::general);
    if (error == std::errc::result_out_of_range)
        throw CommandError(std::string(what) + " is out of range: " + Quoted(word));
    if (error != std::errc() || end != word.data() + word.size() || word.empty())
        throw CommandError(std::string(what) + " is not a number: " + Quoted(word));
    if (!std::isfinite(value))
        throw CommandError(std::string(what) + " must be a finite number: " + Quoted(word));
    return value;
}

}  // namespace driver
