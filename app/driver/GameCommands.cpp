#include "app/driver/GameCommands.h"

#include "app/driver/AutomationDriver.h"

#include "engine/objects/GameObject.h"
#include "game/core/Numbering.h"
#include "game/gameplay/GameManager.h"
#include "platform/vehicle/VehicleAutopilot.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/assets/Assets.h"
#include "scenes/levels/CourseBuilder.h"
#include "scenes/levels/CourseLoader.h"
#include "scenes/levels/CoursePath.h"

namespace driver {

bool SetAutopilot(bool on, std::string& reason) {
    GameManager* manager = GameManager::instance.Value().Get();
    engine::GameObject* vehicle = manager != nullptr ? manager->currentVehicle.Get() : nullptr;
    if (vehicle == nullptr || vehicle->GetComponent<platform::vehicle::VehicleController>() == nullptr) {
        reason = "no vehicle is being driven";
        return false;
    }
    auto* pilot = vehicle->GetComponent<platform::vehicle::VehicleAutopilot>();
    if (!on) {
        if (pilot != nullptr)
            pilot->SetDriving(false);
        return true;
    }
    int ramp = core::RampOfLevel(manager->rampNum);
    auto course = scenes::levels::LoadCourse(scenes::AssetDirectory() / "levels", ramp);
    if (!course.ok()) {
        reason = course.error();
        return false;
    }
    if (pilot == nullptr)
        pilot = vehicle->AddComponent<platform::vehicle::VehicleAutopilot>();
    pilot->SetPath(
        scenes::levels::AutopilotPath(course.course(), scenes::levels::CourseRootPosition(course.course())));
    pilot->SetDriving(true);
    return true;
}

void RegisterGameCommands(AutomationDriver& automation) {
    automation.RegisterCommand("autopilot", [](const Arguments& arguments) {
        std::string reason;
        if (!SetAutopilot(arguments.at(0) == "on", reason))
            return Reply::Error(reason);
        return Reply::Ok({{"autopilot", arguments.at(0)}});
    });
}

}  // namespace driver
