#pragma once

#include <optional>
#include <string>
#include <string_view>

// Run times in whole hundredths, the level clock's text read as one, and the completion dialog's line
// that sets this run against the best.
namespace scenes::ghosts {

// The level clock's "MM:SS:HH"; nothing for any other text.
std::optional<int> HundredthsOfClock(std::string_view clock);

// "0:41.63", minutes:seconds.hundredths: how a run's time reads wherever it is shown.
std::string BestTimeText(int hundredths);

// Under the time taken, the best after this run and this run against the earlier best: "NEW BEST
// 0:41.63" on the first completion, "NEW BEST 0:41.63 (-0.82 s)" when this run beat the best, else
// "best 0:41.63 (+1.20 s)".
std::string CompletionLine(int runHundredths, std::optional<int> previousBest);

// A run is kept when there is no best yet or it is strictly faster; a tie keeps the older run.
constexpr bool KeepsRun(int runHundredths, std::optional<int> previousBest) {
    return !previousBest || runHundredths < *previousBest;
}

}  // namespace scenes::ghosts
