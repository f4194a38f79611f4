#pragma once

#include <optional>
#include <string>
#include <string_view>

// Run times in whole hundredths, as the level clock shows them, and the completion dialog's line that
// sets this run against the best.
namespace scenes::ghosts {

// The level clock's "MM:SS:HH"; nothing for any other text.
std::optional<int> HundredthsOfClock(std::string_view clock);

// "00:41.63".
std::string BestTimeText(int hundredths);

// Under the time taken: "best 00:41.63" on the first completion; against an earlier best, its time
// and this run's difference ("best 00:41.63, +1.20"), marked "NEW BEST" when this run beat it.
std::string CompletionLine(int runHundredths, std::optional<int> previousBest);

// A run is kept when there is no best yet or it is strictly faster; a tie keeps the older run.
constexpr bool KeepsRun(int runHundredths, std::optional<int> previousBest) {
    return !previousBest || runHundredths < *previousBest;
}

}  // namespace scenes::ghosts
