/*
 * Turns a level number into a ramp, the ramp's course file into a path, and gives that path to a
 * VehicleAutopilot component on the vehicle's root object. The vehicle is looked up afresh in each
 * call, so no pointer to it is kept here between calls. Engaging comes first, since rejoining
 * needs the component that it adds.
 */
#include "scenes/play/CourseAutopilot.h"

#include "engine/objects/GameObject.h"
#include "game/core/Numbering.h"
#include "game/gameplay/GameManager.h"
#include "platform/vehicle/VehicleAutopilot.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/assets/Assets.h"
#include "scenes/levels/CourseBuilder.h"
#include "scenes/levels/CourseLoader.h"
#include "scenes/levels/CoursePath.h"

namespace scenes::play {
namespace {

using platform::vehicle::VehicleAutopilot;

// The root of the vehicle the player drives, when it has the vehicle package's controller.
engine::GameObject* DrivenVehicle() {
    platform::vehicle::VehicleController* vehicle = PlayerVehicle();
    return vehicle != nullptr ? vehicle->gameObject() : nullptr;
}

}  // namespace

CoursePathResult CoursePathOfLevel(int level) {
    auto course = levels::LoadCourse(LevelDirectory(), core::RampOfLevel(level));
    if (!course.ok())
        return {{}, course.error()};
    return {levels::AutopilotPath(course.course(), levels::CourseRootPosition(course.course())), {}};
}

PlayResult EngageAutopilot(const CoursePath& path) {
    engine::GameObject* vehicle = DrivenVehicle();
    if (vehicle == nullptr)
        return {"no vehicle is being driven"};
    // A pilot left from an earlier engagement is used again, so engaging twice does not add a
    // second one.
    auto* pilot = vehicle->GetComponent<VehicleAutopilot>();
    if (pilot == nullptr)
        pilot = vehicle->AddComponent<VehicleAutopilot>();
    pilot->SetPath(path);
    pilot->SetDriving(true);
    return {};
}

PlayResult EngageAutopilotOnLevelCourse() {
    GameManager* manager = GameManager::instance.Value().Get();
    // The vehicle is found through the manager, so passing this test also means that manager is
    // not null where rampNum is read below.
    if (DrivenVehicle() == nullptr)
        return {"no vehicle is being driven"};
    CoursePathResult course = CoursePathOfLevel(manager->rampNum);
    if (!course.ok())
        return {course.problem};
    return EngageAutopilot(course.path);
}

PlayResult RejoinCourse(const CoursePath& path) {
    engine::GameObject* vehicle = DrivenVehicle();
    auto* pilot = vehicle != nullptr ? vehicle->GetComponent<VehicleAutopilot>() : nullptr;
    if (pilot == nullptr)
        return {"the autopilot is not driving"};
    // Replaces the path alone; the driving switch stays as it was.
    pilot->SetPath(path);
    return {};
}

PlayResult ReleaseAutopilot() {
    engine::GameObject* vehicle = DrivenVehicle();
    if (vehicle == nullptr)
        return {"no vehicle is being driven"};
    // The component stays on the vehicle, switched off, and a later engagement finds it there.
    if (auto* pilot = vehicle->GetComponent<VehicleAutopilot>())
        pilot->SetDriving(false);
    return {};
}

}  // namespace scenes::play
