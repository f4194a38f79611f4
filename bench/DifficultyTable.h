#pragma once

#include <optional>
#include <string>
#include <vector>

// The difficulty report's figures: simulated runs gathered into one row per player and level.
namespace difficulty {

struct RunResult {
    std::string player;
    bool race = false;
    int level = 1;
    bool completed = false;
    double seconds = 0;
    int falls = 0;
    int revivesTaken = 0;
    int place = 0;  // in a race the player finished
    std::vector<std::string> violations;
};

struct LevelRow {
    std::string player;
    bool race = false;
    int level = 1;
    int runs = 0;
    double completionRate = 0;
    double medianSeconds = 0;  // of the completed runs; 0 when none completed
    double fallsPerRun = 0;
    double revivesPerRun = 0;
    double winRate = 0;      // races: share of runs finished first
    double medianPlace = 0;  // races: of the finished runs
    int brokenInvariants = 0;
};

double Median(std::vector<double> values);

// Rows in the order of the players' first appearance, then courses before races, then by level.
std::vector<LevelRow> Aggregate(const std::vector<RunResult>& runs);

// A Markdown table: one line per row.
std::string MarkdownTable(const std::vector<LevelRow>& rows);

// The difficulty curve's targets, one line each: met or not, with the figures; lines for levels the rows
// lack are left out.
std::vector<std::string> CurveTargets(const std::vector<LevelRow>& rows);

std::optional<LevelRow> RowOf(const std::vector<LevelRow>& rows, const std::string& player, bool race,
                              int level);

}  // namespace difficulty
