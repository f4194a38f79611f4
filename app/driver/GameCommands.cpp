#include "app/driver/GameCommands.h"

#include "app/driver/AutomationDriver.h"
#include "scenes/play/CourseAutopilot.h"
#include "scenes/play/RacePlay.h"

namespace driver {

void RegisterGameCommands(AutomationDriver& automation) {
    automation.RegisterCommand("autopilot", [](const Arguments& arguments) {
        const bool on = arguments.at(0) == "on";
        namespace play = scenes::play;
        // In a race the way round is the race line, not the career course.
        const auto engage = play::LiveRace() != nullptr ? play::EngageAutopilotOnRaceCircuit
                                                        : play::EngageAutopilotOnLevelCourse;
        play::PlayResult set = on ? engage() : play::ReleaseAutopilot();
        if (!set.ok())
            return Reply::Error(set.problem);
        return Reply::Ok({{"autopilot", arguments.at(0)}});
    });
}

}  // namespace driver
