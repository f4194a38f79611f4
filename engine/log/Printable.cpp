/*
 * Turns arbitrary bytes into one printable line by walking the text a UTF-8 character at a time:
 * well-formed visible characters are copied, the rest escaped. Excerpt cuts first and escapes
 * afterwards, so its limit counts input bytes and the result can be longer.
 */
#include "engine/log/Printable.h"

#include <cstdint>

namespace engine {

namespace {

// Length of the well-formed UTF-8 character that begins at text[at], or 0.
size_t CharacterLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    // Continuation bytes (80 to BF), C0 and C1, which could only begin overlong forms, and
    // anything above F4 cannot lead a character and give 0.
    size_t length = lead < 0x80                    ? 1
                    : lead >= 0xC2 && lead <= 0xDF ? 2
                    : (lead & 0xF0) == 0xE0        ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    // Tested before the following bytes are read, so a character cut off by the end of the text is
    // never read past it.
    if (length == 0 || at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((lead == 0xE0 && byte(at + 1) < 0xA0) || (lead == 0xED && byte(at + 1) > 0x9F) ||
        (lead == 0xF0 && byte(at + 1) < 0x90) || (lead == 0xF4 && byte(at + 1) > 0x8F))
        return 0;
    return length;
}

void AppendHex(std::string& out, uint8_t byte) {
    constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<uint8_t>(text[i]);
        const size_t length = CharacterLength(text, i);
        // C1 controls are two bytes, C2 80 to C2 9F.
        const bool c1 = length == 2 && byte == 0xC2 && static_cast<uint8_t>(text[i + 1]) < 0xA0;
        if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (length == 0 || byte < 0x20 || byte == 0x7F || c1) {
            for (size_t k = 0; k < (length == 0 ? 1 : length); ++k)
                AppendHex(out, static_cast<uint8_t>(text[i + k]));
        } else {
            out.append(text.substr(i, length));
        }
        // A bad byte advances by one, so decoding resumes at the very next byte: C3 followed by
        // "A" is written as \xc3A.
        i += length == 0 ? 1 : length;
    }
    return out;
}

std::string_view CutAtCharacter(std::string_view text, size_t longest) {
    if (text.size() <= longest)
        return text;
    size_t cut = longest;
    // text[cut] is in range because the text is longer than the limit. For "aé" (61 C3 A9) and a
    // limit of 2, text[2] is a continuation byte, so cut drops to 1 and "a" remains.
    while (cut > 0 && (static_cast<uint8_t>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

std::string Excerpt(std::string_view text, size_t longest) {
    if (text.size() <= longest)
        return Printable(text);
    return Printable(CutAtCharacter(text, longest)) + "...";
}

}  // namespace engine
