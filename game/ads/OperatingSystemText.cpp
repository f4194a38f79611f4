/*
 * Reads fixed-width pieces out of a device's system description. ApiLevelFrom cuts a short window
 * after the first dash, trims its blanks and accepts it only if what remains is entirely digits.
 */
#include "game/ads/OperatingSystemText.h"

#include <charconv>

namespace device_text {

namespace {

constexpr std::size_t kPrefixLength = 16;
constexpr std::size_t kApiLevelLength = 3;

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string_view OperatingSystemPrefix(std::string_view description) {
    return description.substr(0, kPrefixLength);
}

int ApiLevelFrom(std::string_view description, int fallback) {
    const std::size_t dash = description.find('-');
    if (dash == std::string_view::npos)
        return fallback;
    // "API-27 (OPM1...)" gives the window "27 ", trimmed to "27". A dash at the very end gives an
    // empty window, not an exception.
    const std::string_view digits = TrimBlanks(description.substr(dash + 1, kApiLevelLength));
    // from_chars would accept a minus sign, so "--5" is turned away here.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9')
        return fallback;
    int level = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // A partly numeric window such as "9 (" stops the parse early and yields the fallback.
    if (error != std::errc{} || end != digits.data() + digits.size())
        return fallback;
    return level;
}

}  // namespace device_text
