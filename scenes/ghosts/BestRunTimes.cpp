/*
 * Reads clock text into whole hundredths and writes hundredths back as text for the player, with
 * no state and no rounding.
 */
#include "scenes/ghosts/BestRunTimes.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace scenes::ghosts {
namespace {

std::optional<int> Digits(std::string_view text, size_t maxDigits) {
    int value = 0;
    // from_chars would take a sign.
    if (text.empty() || text.size() > maxDigits || text.find_first_not_of("0123456789") != text.npos)
        return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> HundredthsOfClock(std::string_view clock) {
    const size_t first = clock.find(':');
    const size_t second = first == std::string_view::npos ? first : clock.find(':', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    // Minutes may pass 99 on a very long run; seven digits keep the sum inside an int.
    const std::optional<int> minutes = Digits(clock.substr(0, first), 7);
    const std::optional<int> seconds = Digits(clock.substr(first + 1, second - first - 1), 2);
    const std::optional<int> hundredths = Digits(clock.substr(second + 1), 2);
    // "00:41:63" has its second colon at 5 and a size of 8, the difference of 3 that two digits
    // after it give; "00:41:6" is refused, as it would otherwise read as 6 hundredths.
    if (!minutes || !seconds || !hundredths || clock.size() - second != 3 || *seconds > 59)
        return std::nullopt;
    return (*minutes * 60 + *seconds) * 100 + *hundredths;
}

std::string BestTimeText(int hundredths) {
    char text[32];
    // 12345 gives 2 minutes, 123 % 60 = 3 seconds and 45 hundredths: "2:03.45".
    std::snprintf(text, sizeof text, "%d:%02d.%02d", hundredths / 6000, hundredths / 100 % 60,
                  hundredths % 100);
    return text;
}

std::string CompletionLine(int runHundredths, std::optional<int> previousBest) {
    if (!previousBest)
        return "NEW BEST " + BestTimeText(runHundredths);
    const int difference = runHundredths - *previousBest;
    char change[32];
    // The sign is printed apart from the digits: -82 / 100 is 0, which would lose the minus, while
    // this gives "-0.82 s".
    std::snprintf(change, sizeof change, " (%c%d.%02d s)", difference < 0 ? '-' : '+',
                  std::abs(difference) / 100, std::abs(difference) % 100);
    // A tie falls through to the line below as "+0.00 s", in step with KeepsRun, which keeps the
    // older run.
    if (difference < 0)
        return "NEW BEST " + BestTimeText(runHundredths) + change;
    return "best " + BestTimeText(*previousBest) + change;
}

}  // namespace scenes::ghosts
