/*
 * Checks the path from single run results to a difficulty report: runs are gathered into rows, and
 * rows become a Markdown table or a list of targets met and missed. Small hand-made inputs keep
 * each expected figure easy to work out.
 */
#include "DifficultyTable.h"

#include <gtest/gtest.h>

namespace {

using difficulty::RunResult;

// No values give 0, and an even number gives the mean of the middle two: 10, 20, 30, 40 yields 25.
// The inputs are unsorted on purpose.
TEST(DifficultyTableTest, MedianOfOddEvenAndNoValues) {
    EXPECT_EQ(difficulty::Median({}), 0);
    EXPECT_EQ(difficulty::Median({30, 10, 20}), 20);
    EXPECT_EQ(difficulty::Median({40, 10, 30, 20}), 25);
}

TEST(DifficultyTableTest, RunsGatherIntoOneRowPerPlayerAndLevel) {
    const std::vector<RunResult> runs = {
        {"novice", false, 2, true, 80, 1, 1, 0, {}},
        {"expert", false, 1, true, 50, 0, 0, 0, {}},
        {"novice", false, 2, false, 300, 3, 0, 0, {"floor at frame 9"}},
        {"novice", false, 2, true, 100, 0, 0, 0, {}},
        {"novice", true, 1, true, 90, 0, 0, 1, {}},
        {"novice", true, 1, true, 95, 0, 0, 3, {}},
        {"novice", true, 1, false, 200, 2, 1, 0, {}},
        {"novice", false, 1, false, 10, 0, 0, 0, {}},
    };
    const std::vector<difficulty::LevelRow> rows = difficulty::Aggregate(runs);
    // Eight runs fall into four groups: novice on courses 1 and 2, novice on race 1, and expert on
    // course 1.
    ASSERT_EQ(rows.size(), 4u);
    // The first player seen first, courses before races.
    EXPECT_EQ(rows[0].level, 1);
    EXPECT_FALSE(rows[0].race);
    EXPECT_EQ(rows[3].player, "expert");

    const difficulty::LevelRow course = *difficulty::RowOf(rows, "novice", false, 2);
    EXPECT_EQ(course.runs, 3);
    EXPECT_DOUBLE_EQ(course.completionRate, 2.0 / 3);
    // The completed runs took 80 and 100 seconds, giving 90; the failed run's 300 would have made
    // it 100.
    EXPECT_EQ(course.medianSeconds, 90);  // of the completed runs only
    // One, three and no falls over three runs; unlike the median time, this counts the failed run
    // too.
    EXPECT_DOUBLE_EQ(course.fallsPerRun, 4.0 / 3);
    EXPECT_EQ(course.brokenInvariants, 1);

    const difficulty::LevelRow race = *difficulty::RowOf(rows, "novice", true, 1);
    EXPECT_DOUBLE_EQ(race.winRate, 1.0 / 3);  // a race not finished counts against the win rate
    // The median of places 1 and 3. The unfinished race has place 0, which is left out; counting
    // it would give 1.
    EXPECT_EQ(race.medianPlace, 2);
    EXPECT_EQ(difficulty::RowOf(rows, "average", false, 1), std::nullopt);
}

TEST(DifficultyTableTest, TheTableShowsWinsAndPlacesOnlyForRaces) {
    const std::vector<RunResult> runs = {{"expert", false, 3, true, 61, 0, 0, 0, {}},
                                         {"expert", true, 4, true, 70, 0, 0, 2, {}}};
    const std::string table = difficulty::MarkdownTable(difficulty::Aggregate(runs));
    // A course leaves the win and place cells empty, so that they cannot be read as zeros.
    EXPECT_NE(table.find("| expert | level 3 | 1 | 100 % | 61 | 0.00 | 0.00 |  |  | 0 |"), std::string::npos)
        << table;
    EXPECT_NE(table.find("| expert | race 4 | 1 | 100 % | 70 | 0.00 | 0.00 | 0 % | 2.0 | 0 |"),
              std::string::npos)
        << table;
}

// Sets one rate only, the win rate for a race or the completion rate for a course, and leaves the
// other figures at their defaults.
difficulty::LevelRow Row(const std::string& player, bool race, int level, double rate) {
    difficulty::LevelRow row;
    row.player = player;
    row.race = race;
    row.level = level;
    row.runs = 10;
    (race ? row.winRate : row.completionRate) = rate;
    return row;
}

TEST(DifficultyTableTest, CurveTargetsSayWhichAreMetWithTheirFigures) {
    const std::vector<difficulty::LevelRow> rows = {
        Row("novice", false, 1, 1.0),  Row("novice", false, 2, 0.5), Row("novice", false, 3, 0.7),
        Row("novice", false, 20, 0.6), Row("expert", false, 1, 0.9), Row("expert", false, 2, 0.8),
        Row("novice", true, 1, 0.7),   Row("novice", true, 20, 0.1), Row("expert", true, 20, 0.4),
    };
    // Limits are inclusive: expert's 90 % on course 1 passes and only course 2 is named. The rise
    // from 50 to 70 is 20 points and is reported, while 70 to 60 is a fall and is not.
    const std::vector<std::string> expected = {
        "met: novice completes level 1 100 % (at least 95 %)",
        "NOT met: novice completes level 20 60 % (at most 50 %)",
        "NOT met: expert completes every course at least 90 %; under it: 2 (80 %)",
        "NOT met: novice's rate never rises more than 10 points from a course to the next; rises: 2->3 "
        "(50->70 %)",
        "met: novice wins race 1 70 % (at least 70 %)",
        "met: novice wins race 20 10 % (at most 20 %)",
        "NOT met: expert wins race 20 40 % (at least 50 %)",
    };
    EXPECT_EQ(difficulty::CurveTargets(rows), expected);
}

}  // namespace
