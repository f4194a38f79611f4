#include "app/driver/GameCommands.h"

#include "app/driver/AutomationDriver.h"
#include "scenes/play/CourseAutopilot.h"

namespace driver {

void RegisterGameCommands(AutomationDriver& automation) {
    automation.RegisterCommand("autopilot", [](const Arguments& arguments) {
        const bool on = arguments.at(0) == "on";
        scenes::play::PlayResult set =
            on ? scenes::play::EngageAutopilotOnLevelCourse() : scenes::play::ReleaseAutopilot();
        if (!set.ok())
            return Reply::Error(set.problem);
        return Reply::Ok({{"autopilot", arguments.at(0)}});
    });
}

}  // namespace driver
