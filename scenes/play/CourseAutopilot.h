#pragma once

#include <string>
#include <vector>

#include "platform/vehicle/Autopilot.h"
#include "scenes/play/Play.h"

// The autopilot on the player's vehicle, along the course of the level being played.
namespace scenes::play {

using CoursePath = std::vector<platform::vehicle::PathPoint>;

struct [[nodiscard]] CoursePathResult {
    CoursePath path;
    std::string problem;  // the course file's error when it cannot be read
    bool ok() const { return problem.empty(); }
};

// The path from the ramp's start to its end point, of the ramp a career level is played on.
CoursePathResult CoursePathOfLevel(int level);

// Hands the player's vehicle to the autopilot along the path, joined where the car stands. Fails when no
// vehicle is being driven.
PlayResult EngageAutopilot(const CoursePath& path);
// Along the course of the level being played.
PlayResult EngageAutopilotOnLevelCourse();
// After a respawn: the engaged autopilot takes the path again from where the car stands.
PlayResult RejoinCourse(const CoursePath& path);
// Gives the player's vehicle back to the player; nothing to do when the autopilot was never engaged.
PlayResult ReleaseAutopilot();

}  // namespace scenes::play
