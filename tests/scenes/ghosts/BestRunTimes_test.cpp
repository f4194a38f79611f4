/*
 * Checks the two text conversions around a best time: reading the level clock's text into
 * hundredths of a second, and wording the completion line from a run and the earlier best.
 */
#include "scenes/ghosts/BestRunTimes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/gameplay/time_calculate.h"

namespace scenes::ghosts {
namespace {

TEST(BestRunTimes, ReadsTheLevelClockAndNothingElse) {
    struct Case {
        const char* clock;
        std::optional<int> hundredths;
    };
    // The clock is minutes, seconds and hundredths: 01:23:45 is 83 seconds and 45 hundredths, so
    // 8345. Minutes may pass 99, but seconds of 61 are refused.
    for (const Case& c :
         {Case{"00:41:63", 4163}, Case{"01:23:45", 8345}, Case{"120:00:01", 720001}, Case{"", std::nullopt},
          Case{"41:63", std::nullopt}, Case{"00:61:00", std::nullopt}, Case{"00:41:6", std::nullopt},
          Case{"00:41:634", std::nullopt}, Case{"0a:41:63", std::nullopt}, Case{"-1:41:63", std::nullopt}}) {
        EXPECT_EQ(HundredthsOfClock(c.clock), c.hundredths) << c.clock;
    }
}

// The kept time is the one the completion dialog's clock shows.
TEST(BestRunTimes, AgreesWithTheClockTheDialogShows) {
    // The small addition before the floor absorbs float error: 83.45f is stored slightly low and
    // would otherwise give 8344.
    for (float seconds : {0.0f, 0.07f, 41.63f, 83.45f, 599.99f, 3725.5f})
        EXPECT_EQ(HundredthsOfClock(time_calculate::FormatTime(seconds)),
                  static_cast<int>(std::floor(seconds * 100.0 + 1e-3)))
            << seconds;
}

TEST(BestRunTimes, TheCompletionLineSetsTheRunAgainstTheEarlierBest) {
    struct Case {
        int run;
        std::optional<int> best;
        const char* line;
    };
    // The difference is run minus best: 4283 - 4163 is 120, shown as +1.20. An equal time is no
    // new best.
    for (const Case& c :
         {Case{4163, std::nullopt, "NEW BEST 0:41.63"}, Case{4283, 4163, "best 0:41.63 (+1.20 s)"},
          Case{4081, 4163, "NEW BEST 0:40.81 (-0.82 s)"}, Case{4163, 4163, "best 0:41.63 (+0.00 s)"},
          Case{4163, 12599, "NEW BEST 0:41.63 (-84.36 s)"}, Case{720001, 4163, "best 0:41.63 (+7158.38 s)"},
          Case{12599, 720001, "NEW BEST 2:05.99 (-7074.02 s)"}}) {
        EXPECT_EQ(CompletionLine(c.run, c.best), c.line);
    }
}

}  // namespace
}  // namespace scenes::ghosts
