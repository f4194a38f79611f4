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

// Long enough for any real path or number, short enough for one line of a terminal.
constexpr size_t kShownBytes = 64;

// The first kShownBytes bytes, backed up to the start of a UTF-8 character so none is cut in half.
std::string_view ShownPart(std::string_view word) {
    if (word.size() <= kShownBytes)
        return word;
    size_t end = kShownBytes;
    while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80)
        --end;
    return word.substr(0, end);
}

std::string Escaped(std::string_view text, bool inQuotes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '\0') {
            shown += "\\0";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            shown += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
        } else if (inQuotes && (c == '"' || c == '\\')) {
            shown += {'\\', c};
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string LengthNote(std::string_view word) {
    return " (" + std::to_string(word.size()) + " bytes)";
}

}  // namespace

std::string Shown(std::string_view word) {
    std::string shown = Escaped(ShownPart(word), false);
    return word.size() > kShownBytes ? shown + "…" + LengthNote(word) : shown;
}

std::string Quoted(std::string_view word) {
    std::string shown = "\"" + Escaped(ShownPart(word), true);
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
