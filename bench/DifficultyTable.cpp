/*
 * Turns a flat list of simulated runs into figures per player and level, then into text. Aggregate
 * groups the runs and RowFrom reduces each group to one LevelRow; MarkdownTable and CurveTargets
 * both work from those rows, the latter picking them out by key through RowOf. Completion and win
 * rates stay fractions of 1 until they are printed or held against a target. Nothing is kept
 * between calls.
 */
#include "DifficultyTable.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

namespace difficulty {

// Takes a copy because sorting reorders it. {4, 1, 3} gives 3; {4, 1, 3, 2} gives (2 + 3) / 2 =
// 2.5.
double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

namespace {

// Needs at least one run, since it reads the first and divides by the count. All runs must share
// player, kind and level, which are taken from the first alone.
LevelRow RowFrom(const std::vector<const RunResult*>& runs) {
    LevelRow row;
    row.player = runs.front()->player;
    row.race = runs.front()->race;
    row.level = runs.front()->level;
    row.runs = static_cast<int>(runs.size());
    std::vector<double> times;
    std::vector<double> places;
    int completed = 0, falls = 0, revives = 0, wins = 0;
    for (const RunResult* run : runs) {
        falls += run->falls;
        revives += run->revivesTaken;
        // Counted before unfinished runs are skipped, so a run that crashed still adds its
        // violation to the row.
        row.brokenInvariants += static_cast<int>(run->violations.size());
        if (!run->completed)
            continue;
        ++completed;
        times.push_back(run->seconds);
        // Place 0 is the default for a run without a place; letting it in would pull the median
        // down.
        if (run->race && run->place > 0) {
            places.push_back(run->place);
            wins += run->place == 1 ? 1 : 0;
        }
    }
    // The cast avoids integer division: 47 completed of 50 gives 0.94, not 0.
    row.completionRate = static_cast<double>(completed) / row.runs;
    row.medianSeconds = Median(times);
    row.fallsPerRun = static_cast<double>(falls) / row.runs;
    row.revivesPerRun = static_cast<double>(revives) / row.runs;
    // Divides by all runs, not just the finished ones: 10 wins in 50 runs with 25 finished is 0.2.
    // The median place below covers finished runs only.
    row.winRate = static_cast<double>(wins) / row.runs;
    row.medianPlace = Median(places);
    return row;
}

}  // namespace

std::vector<LevelRow> Aggregate(const std::vector<RunResult>& runs) {
    std::vector<std::string> players;
    for (const RunResult& run : runs)
        if (std::find(players.begin(), players.end(), run.player) == players.end())
            players.push_back(run.player);
    // The map's key order is the row order: player index, then false before true, then level.
    // Using the index instead of the name keeps players in order of appearance, not alphabetical.
    // The groups point into the caller's runs, which must stay put until the rows are built.
    std::map<std::tuple<size_t, bool, int>, std::vector<const RunResult*>> groups;
    for (const RunResult& run : runs) {
        const size_t player = std::find(players.begin(), players.end(), run.player) - players.begin();
        groups[{player, run.race, run.level}].push_back(&run);
    }
    std::vector<LevelRow> rows;
    for (const auto& [key, group] : groups)
        rows.push_back(RowFrom(group));
    return rows;
}

std::string MarkdownTable(const std::vector<LevelRow>& rows) {
    std::string table =
        "| player | level | runs | completed | median time (s) | falls/run | revives/run | wins | median "
        "place "
        "| broken invariants |\n|---|---|---|---|---|---|---|---|---|---|\n";
    char line[256];
    for (const LevelRow& row : rows) {
        const std::string level = (row.race ? "race " : "level ") + std::to_string(row.level);
        // Adding 0.5 before the cast rounds to the nearest percent: 0.346 becomes 35.1, then 35.
        // Courses leave this cell and the place cell blank.
        const std::string wins =
            row.race ? std::to_string(static_cast<int>(row.winRate * 100 + 0.5)) + " %" : "";
        char place[16] = "";
        if (row.race)
            std::snprintf(place, sizeof place, "%.1f", row.medianPlace);
        std::snprintf(line, sizeof line, "| %s | %s | %d | %.0f %% | %.0f | %.2f | %.2f | %s | %s | %d |\n",
                      row.player.c_str(), level.c_str(), row.runs, row.completionRate * 100,
                      row.medianSeconds, row.fallsPerRun, row.revivesPerRun, wins.c_str(), place,
                      row.brokenInvariants);
        table += line;
    }
    return table;
}

// Returns a copy of the first match, so the result does not depend on the rows staying alive.
std::optional<LevelRow> RowOf(const std::vector<LevelRow>& rows, const std::string& player, bool race,
                              int level) {
    for (const LevelRow& row : rows)
        if (row.player == player && row.race == race && row.level == level)
            return row;
    return std::nullopt;
}

namespace {

// Rounds to the nearest whole percent, for rates of zero or more. Targets are judged on this
// rounded figure, the same one that is printed: 0.948 becomes 95 and meets a bound of at least 95.
int Percent(double rate) {
    return static_cast<int>(rate * 100 + 0.5);
}

std::string Verdict(bool met, const std::string& what) {
    return (met ? "met: " : "NOT met: ") + what;
}

// A rate of one row against a bound: at least or at most.
void AddBound(std::vector<std::string>& lines, const std::optional<LevelRow>& row, bool race, bool atLeast,
              int bound, const std::string& what) {
    if (!row)
        return;
    const int figure = Percent(race ? row->winRate : row->completionRate);
    // A rate of 0.96 against 95 reads "met: novice completes level 1 96 % (at least 95 %)".
    lines.push_back(Verdict(atLeast ? figure >= bound : figure <= bound,
                            what + " " + std::to_string(figure) + " % (" +
                                (atLeast ? "at least " : "at most ") + std::to_string(bound) + " %)"));
}

}  // namespace

std::vector<std::string> CurveTargets(const std::vector<LevelRow>& rows) {
    std::vector<std::string> lines;
    AddBound(lines, RowOf(rows, "novice", false, 1), false, true, 95, "novice completes level 1");
    AddBound(lines, RowOf(rows, "novice", false, 20), false, false, 50, "novice completes level 20");
    std::string expertShort, rises;
    for (int level = 1; level <= 20; ++level) {
        const std::optional<LevelRow> expert = RowOf(rows, "expert", false, level);
        if (expert && Percent(expert->completionRate) < 90)
            expertShort +=
                " " + std::to_string(level) + " (" + std::to_string(Percent(expert->completionRate)) + " %)";
        // At level 1 this asks for level 0; without such a row the pair is skipped and the first
        // comparison is 1->2. A step from 70 to 80 passes, one from 70 to 81 is listed.
        const std::optional<LevelRow> before = RowOf(rows, "novice", false, level - 1);
        const std::optional<LevelRow> novice = RowOf(rows, "novice", false, level);
        if (before && novice && Percent(novice->completionRate) - Percent(before->completionRate) > 10)
            rises += " " + std::to_string(level - 1) + "->" + std::to_string(level) + " (" +
                     std::to_string(Percent(before->completionRate)) + "->" +
                     std::to_string(Percent(novice->completionRate)) + " %)";
    }
    // This line and the next are written whatever rows exist, because a missing row adds nothing
    // to either list.
    lines.push_back(
        Verdict(expertShort.empty(), "expert completes every course at least 90 %" +
                                         (expertShort.empty() ? "" : "; under it:" + expertShort)));
    lines.push_back(
        Verdict(rises.empty(), "novice's rate never rises more than 10 points from a course to the next" +
                                   (rises.empty() ? "" : "; rises:" + rises)));
    AddBound(lines, RowOf(rows, "novice", true, 1), true, true, 70, "novice wins race 1");
    AddBound(lines, RowOf(rows, "novice", true, 20), true, false, 20, "novice wins race 20");
    AddBound(lines, RowOf(rows, "expert", true, 20), true, true, 50, "expert wins race 20");
    return lines;
}

}  // namespace difficulty
