#pragma once

#include <optional>
#include <string>
#include <string_view>

// What tells one simulated player from another: a row of numbers, so a novice and an expert are the same
// driver with different hands.
namespace scenes::players {

struct PlayerSkill {
    std::string name;
    // Seconds from what the road asks for to the hands doing it, drawn afresh every few seconds.
    double reactionMin = 0.1;
    double reactionMax = 0.15;
    float steerNoise = 0;      // share of full lock the steering wanders by
    double brakeLateness = 0;  // seconds braking starts after the line asks for it
    double stopsPerMinute = 0;
    double backUpChance = 0;  // of a stop, that the car is then driven back a little
    float lineOffset = 0;     // metres the line driven strays from the path's, at most
    float speedFactor = 1;    // share of the path's speeds held
    double reviveChance = 1;  // a revive offered is taken
    // After the finish (races): how the player goes on.
    double driveOnChance = 0;
    double coastChance = 0;  // else stops
};

// The players of the report and of `--player`: novice, average, expert.
const PlayerSkill& Novice();
const PlayerSkill& Average();
const PlayerSkill& Expert();
std::optional<PlayerSkill> SkillNamed(std::string_view name);

}  // namespace scenes::players
